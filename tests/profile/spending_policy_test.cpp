// The simulator's spending policy, worked by hand on a small story: points, pawns,
// rewards, what is bought and what is worn.
#include "profile/spending_policy.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "content/content.h"

namespace tavlo::testing {
namespace {

std::unique_ptr<Content> SmallStory() {
  auto c = std::make_unique<Content>();
  for (PieceType kind : {PieceType::Pawn, PieceType::Tower, PieceType::Knight, PieceType::Bishop,
                         PieceType::King, PieceType::Queen}) {
    auto table = std::make_unique<PieceData>();
    table->Type = kind;
    // One step each, so twelve points fill every upgrade.
    table->_speed = {{1, StatType::SpeedIncrease, 10.0f}};
    table->_cooldown = {{1, StatType::CooldownReduction, 0.2f}};
    c->pieces.push_back(std::move(table));
  }
  for (auto [id, price] : {std::pair{"crown_plain", 0},
                           {"crown_swift", 400},
                           {"crown_frost", 600},
                           {"crown_rider", 500}}) {
    auto crown = std::make_unique<Item>();
    crown->Id = id;
    crown->Price = price;
    c->crowns.push_back(std::move(crown));
  }
  for (const char* id : {"set_classic", "set_frost"}) {
    auto set = std::make_unique<SkinSet>();
    set->Id = id;
    c->skinSets.push_back(std::move(set));
  }
  c->defaultCrown = c->crowns[0].get();
  c->defaultSkinSet = c->skinSets[0].get();
  // Reached after the second win: 500 pawns; after the fifth: the rider's crown and a set.
  c->rewards = {{2, "", 500}, {5, "crown_rider", 0}, {5, "set_frost", 0}};
  return c;
}

bool Owns(const UserProfile& p, const std::string& id) {
  return std::find(p.Inventory.begin(), p.Inventory.end(), id) != p.Inventory.end();
}

TEST(SpendingPolicy, TheFirstLevelIsPlayedWithANewProfile) {
  auto c = SmallStory();
  UserProfile p = StoryPlayerProfile(*c, 0);
  EXPECT_EQ(p.xp, 0);
  EXPECT_EQ(p.level, 0);
  EXPECT_EQ(p.PawnCount, 50);
  EXPECT_EQ(p.AvailablePoint(), 0);
  EXPECT_EQ(p.KingEquippedCrown(), "crown_plain");
  EXPECT_EQ(p.EquippedSkinSet(), "set_classic");
}

// Nine wins: 675 xp, level 2 (thresholds 300 and 600), two points; pawns 50 + 9 x 2 + 500.
// The swift crown (400) is bought as soon as the reward comes in (after the second win:
// 50 + 4 + 500 = 554); the frost crown (600) then waits for pawns that never come. The
// rider's crown is a reward; the swift one is worn, being first in the choice of those owned.
TEST(SpendingPolicy, AHandWorkedProfile) {
  auto c = SmallStory();
  UserProfile p = StoryPlayerProfile(*c, 9);
  EXPECT_EQ(p.CurrentLevel, 9);
  EXPECT_EQ(p.xp, 675);
  EXPECT_EQ(p.level, 2);
  EXPECT_EQ(p.prevLevelXp, 600);
  EXPECT_EQ(p.nextLevelXp, 900);
  EXPECT_EQ(p.AvailablePoint(), 0);
  // The round starts with the queen's speed, then the knights' cooldown.
  EXPECT_EQ(p.GetPieceSpeed(PieceType::Queen), 1);
  EXPECT_EQ(p.GetPieceCooldown(PieceType::Knight), 1);
  EXPECT_EQ(p.GetPieceSpeed(PieceType::Tower), 0);
  EXPECT_EQ(p.PawnCount, 50 + 18 + 500 - 400);
  EXPECT_TRUE(Owns(p, "crown_swift"));
  EXPECT_FALSE(Owns(p, "crown_frost"));
  EXPECT_TRUE(Owns(p, "crown_rider"));
  // Only the first reward of a level index is given, as the win routine gives it.
  EXPECT_FALSE(Owns(p, "set_frost"));
  EXPECT_EQ(p.KingEquippedCrown(), "crown_swift");
}

// With points to spare every upgrade fills up in turn, and none goes past its maximum.
TEST(SpendingPolicy, PointsGoRoundAndStopAtTheMaximum) {
  auto c = SmallStory();
  UserProfile p = StoryPlayerProfile(*c, 400);  // 30000 xp: level 18, past the 12 upgrades
  EXPECT_EQ(p.level, 18);
  for (PieceType kind : {PieceType::Pawn, PieceType::Tower, PieceType::Knight, PieceType::Bishop,
                         PieceType::King, PieceType::Queen}) {
    EXPECT_EQ(p.GetPieceSpeed(kind), 1) << PieceTypeName(kind);
    EXPECT_EQ(p.GetPieceCooldown(kind), 1) << PieceTypeName(kind);
  }
  EXPECT_EQ(p.AvailablePoint(), 6);
  EXPECT_EQ(p.PawnCount, 50 + 800 + 500 - 400 - 600);
  EXPECT_TRUE(Owns(p, "crown_frost"));
  EXPECT_EQ(p.KingEquippedCrown(), "crown_frost");
}

}  // namespace
}  // namespace tavlo::testing
