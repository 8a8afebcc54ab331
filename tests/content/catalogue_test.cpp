/*
 * Checks the lookups that answer questions about XP, piece upgrades, crowns, skins, ranks and
 * modes. The XP and piece sums are tested on their own, without a scene. The other tests hang a
 * GameDataManager on a scene node, hand it a small hand-built Content and a fake profile, and look
 * at its answers and at the warnings in the runner's log. The profile is shared by pointer, so a
 * test changes its fields between calls and the next lookup sees the new value.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <string>

#include "content/game_data_manager.h"
#include "engine/core/runner.h"
#include "engine/core/scene.h"

namespace tavlo {
namespace {

TEST(XpTable, LevelAndThresholdLookups) {
  struct Case {
    float xp;
    int level;
    float levelXp;
    float nextXp;
  };
  // The rows sit on both sides of a threshold, which belongs to the level it opens: 299 is level 0
  // and 300 is level 1. XP below zero counts as level 0. From 50050 on the level stays 20 and the
  // next threshold is -1, meaning there is none.
  const Case cases[] = {
      {-50, 0, 0, 300},       {0, 0, 0, 300},
      {299, 0, 0, 300},       {300, 1, 300, 600},
      {599, 1, 300, 600},     {600, 2, 600, 900},
      {1000, 3, 900, 1200},   {50049, 19, 32400, 50050},
      {50050, 20, 50050, -1}, {60000, 20, 50050, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xp);
    EXPECT_EQ(GameDataManager::GetLevelForXp(c.xp), c.level);
    EXPECT_EQ(GameDataManager::GetLevelXpForXp(c.xp), c.levelXp);
    EXPECT_EQ(GameDataManager::GetNextLevelXpForXp(c.xp), c.nextXp);
  }
}

TEST(PieceTable, SpeedAndCooldownSumTheUnlockedStepsOfTheirOwnType) {
  PieceData d;
  d._baseSpeed = 300;
  d._baseCooldown = 4;
  // Out of order on purpose: the sums do not depend on the order of the steps.
  d._speed = {{2, StatType::SpeedIncrease, 30},
              {1, StatType::SpeedIncrease, 20},
              {1, StatType::CooldownReduction, 1000}};  // wrong type: never counted
  d._cooldown = {{1, StatType::CooldownReduction, 0.5f},
                 {2, StatType::CooldownReduction, 0.25f},
                 {1, StatType::SpeedIncrease, 9}};
  // A level below every step gives the bare base speed. Level 1 adds 20 for 320 and level 2 adds
  // 30 more for 350; had the wrong-type step counted, level 1 would give 1320.
  EXPECT_EQ(d.GetSpeedForLevel(-1), 300);
  EXPECT_EQ(d.GetSpeedForLevel(0), 300);
  EXPECT_EQ(d.GetSpeedForLevel(1), 320);
  EXPECT_EQ(d.GetSpeedForLevel(2), 350);
  EXPECT_EQ(d.GetSpeedForLevel(99), 350);
  EXPECT_EQ(d.GetCooldownForLevel(0), 4);
  // Reductions are subtracted: 4 - 0.5 = 3.5, then 3.5 - 0.25 = 3.25. These values are exact in
  // binary, so plain equality is sound.
  EXPECT_EQ(d.GetCooldownForLevel(1), 3.5f);
  EXPECT_EQ(d.GetCooldownForLevel(5), 3.25f);
  EXPECT_EQ(d.GetLevelCount(), 6);

  d._speed = {{0, StatType::SpeedIncrease, 10}};  // a step at level 0 counts at once
  EXPECT_EQ(d.GetSpeedForLevel(0), 310);
}

// A profile whose answers are its public fields. The piece type is ignored, so one level applies
// to all kinds, and the empty strings it starts with stand for nothing equipped.
class FakeProfile : public ProfileView {
 public:
  int speedLevel = 0;
  int cooldownLevel = 0;
  std::string crown;
  std::string skinSet;
  int GetPieceSpeed(PieceType) const override { return speedLevel; }
  int GetPieceCooldown(PieceType) const override { return cooldownLevel; }
  std::string KingEquippedCrown() const override { return crown; }
  std::string EquippedSkinSet() const override { return skinSet; }
};

// A small catalogue: a king and a tower table, two crowns, two skin sets, three ranks.
std::shared_ptr<Content> SmallContent(bool withKing = true) {
  auto c = std::make_shared<Content>();
  // The vector holds unique_ptrs, so this reference and the raw pointers taken later stay valid
  // when the vector grows; Content owns the objects.
  auto& plain = *c->crowns.emplace_back(std::make_unique<Item>());
  plain.Id = "plain";
  auto& swift = *c->crowns.emplace_back(std::make_unique<Item>());
  swift.Id = "swift";
  auto& tower = *c->pieces.emplace_back(std::make_unique<PieceData>());
  tower.Type = PieceType::Tower;
  // The base speed and cooldown are left at the record's defaults, which the tests below expect to
  // be 300 and 4.
  tower._speed = {{1, StatType::SpeedIncrease, 50}, {2, StatType::SpeedIncrease, 50}};
  tower._cooldown = {{1, StatType::CooldownReduction, 1}};
  // Leaving out the king removes just the table that lists the crowns; both crowns and the default
  // stay in the content.
  if (withKing) {
    auto& king = *c->pieces.emplace_back(std::make_unique<PieceData>());
    king.Type = PieceType::King;
    king._availableItems = {&plain, &swift};
  }
  c->defaultCrown = &plain;
  for (const char* id : {"a_home", "a_away", "b_home", "b_away"}) {
    c->skins.emplace_back(std::make_unique<Skin>())->Id = id;
  }
  // Set i takes skins 2i and 2i + 1, so the order of the ids above matters: set_b gets entries 2
  // and 3, b_home and b_away.
  for (int i = 0; i < 2; ++i) {
    auto& set = *c->skinSets.emplace_back(std::make_unique<SkinSet>());
    set.Id = i == 0 ? "set_a" : "set_b";
    set.SkinHome = c->skins[static_cast<size_t>(2 * i)].get();
    set.SkinAway = c->skins[static_cast<size_t>(2 * i + 1)].get();
  }
  c->defaultSkinSet = c->skinSets[0].get();
  for (int max : {999, 1499, 1999}) c->ranks.emplace_back().MaxRank = max;
  c->captureMode.Name = "txt_capture";
  c->surviveMode.Name = "txt_survive";
  c->destructionMode.Name = "txt_destroy";
  c->tutorialMode.Name = "txt_tuto";
  return c;
}

class Catalogue : public ::testing::Test {
 protected:
  // Builds the manager on a node of its own; the scene keeps it, and the caller gets a reference.
  GameDataManager& Make(std::shared_ptr<Content> content) {
    Node* node = scene.CreateNode("data");
    auto& gdm = node->AddComponent<GameDataManager>();
    gdm.SetContent(std::move(content));
    gdm.SetProfile(&profile);
    return gdm;
  }
  Scene scene;
  // Declared after scene because it is constructed from it.
  Runner runner{scene};
  FakeProfile profile;
};

TEST_F(Catalogue, PieceLookupsUseTheProfileForMinusOneAndAnswerZeroWithoutATable) {
  GameDataManager& gdm = Make(SmallContent());
  profile.speedLevel = 2;
  profile.cooldownLevel = 1;
  EXPECT_EQ(gdm.GetPieceSpeed(PieceType::Tower, 0), 300);
  // Level -1 asks the profile, which says 2: 300 + 50 + 50 = 400. The cooldown level is 1, so 4 -
  // 1 = 3.
  EXPECT_EQ(gdm.GetPieceSpeed(PieceType::Tower, -1), 400);
  EXPECT_EQ(gdm.GetPieceCooldown(PieceType::Tower, -1), 3);
  // Counts levels, not steps: two speed steps give levels 0, 1 and 2.
  EXPECT_EQ(gdm.GetPieceMaxSpeed(PieceType::Tower), 3);
  EXPECT_EQ(gdm.GetPieceMaxCooldown(PieceType::Tower), 2);

  EXPECT_EQ(gdm.GetPieceData(PieceType::Queen), nullptr);
  EXPECT_EQ(runner.log().Count(LogLevel::Warning), 0);  // GetPieceData is silent
  EXPECT_EQ(gdm.GetPieceSpeed(PieceType::Queen, 1), 0);
  EXPECT_EQ(gdm.GetPieceCooldown(PieceType::Queen, 1), 0);
  EXPECT_EQ(gdm.GetPieceMaxSpeed(PieceType::Queen), 0);
  EXPECT_EQ(gdm.GetPieceMaxCooldown(PieceType::Queen), 0);
  // One warning for each of the four lookups above.
  EXPECT_EQ(runner.log().Count(LogLevel::Warning), 4);
  EXPECT_TRUE(runner.log().Contains(LogLevel::Warning, "Missing Data for piece type : Queen"));
}

TEST_F(Catalogue, CrownsComeFromTheKingsListAndThereAreNoneWithoutAKing) {
  GameDataManager& gdm = Make(SmallContent());
  ASSERT_NE(gdm.GetItem("swift"), nullptr);
  EXPECT_EQ(gdm.GetItem("swift")->Id, "swift");
  EXPECT_EQ(gdm.GetItem("nope"), nullptr);
  profile.crown = "swift";
  EXPECT_EQ(gdm.GetEquippedItem()->Id, "swift");
  profile.crown = "";
  EXPECT_EQ(gdm.GetEquippedItem()->Id, "plain");  // the default crown stands in
  profile.crown = "gone";
  // An id that matches no crown gives null; the default stands in just for an empty id.
  EXPECT_EQ(gdm.GetEquippedItem(), nullptr);
}

TEST_F(Catalogue, WithoutAKingTableTheCrownListIsEmpty) {
  GameDataManager& gdm = Make(SmallContent(/*withKing=*/false));
  EXPECT_EQ(gdm.GetItem("plain"), nullptr);
  // The profile's crown is empty and defaultCrown is set, yet the answer is null: the default does
  // not help without the king's list.
  EXPECT_EQ(gdm.GetEquippedItem(), nullptr);
}

TEST_F(Catalogue, CurrentSkinSetFallsBackToTheDefaultSet) {
  GameDataManager& gdm = Make(SmallContent());
  profile.skinSet = "set_b";
  EXPECT_EQ(gdm.GetCurrentSkinSet()->Id, "set_b");
  EXPECT_EQ(runner.log().Count(LogLevel::Warning), 0);
  profile.skinSet = "";
  EXPECT_EQ(gdm.GetCurrentSkinSet()->Id, "set_a");
  EXPECT_EQ(runner.log().Count(LogLevel::Warning), 0);
  // A stored id that the content no longer has still gives an army, with a warning.
  profile.skinSet = "set_retired";
  EXPECT_EQ(gdm.GetCurrentSkinSet()->Id, "set_a");
  EXPECT_TRUE(runner.log().Contains(LogLevel::Warning, "set_retired"));
}

TEST_F(Catalogue, SkinByIdWalksHomeThenAwayAndFallsBackToTheDefaultHome) {
  GameDataManager& gdm = Make(SmallContent());
  EXPECT_EQ(gdm.GetSkin("b_away")->Id, "b_away");
  EXPECT_EQ(gdm.GetSkin("a_home")->Id, "a_home");
  // An unknown id gives the home skin of the default set instead of null.
  EXPECT_EQ(gdm.GetSkin("unknown")->Id, "a_home");
}

TEST_F(Catalogue, RankBandsAndModes) {
  GameDataManager& gdm = Make(SmallContent());
  // A rating belongs to the first band whose MaxRank is not below it, so 999 stays in the first
  // and 1000 moves to 1499. Ratings above the last band stay in it.
  const std::pair<int, int> ranks[] = {{INT_MIN, 999}, {0, 999},     {999, 999},     {1000, 1499},
                                       {1999, 1999},   {2000, 1999}, {INT_MAX, 1999}};
  for (auto [rating, band] : ranks) {
    SCOPED_TRACE(rating);
    ASSERT_NE(gdm.GetRank(rating), nullptr);
    EXPECT_EQ(gdm.GetRank(rating)->MaxRank, band);
  }
  EXPECT_EQ(gdm.GetGameMode(GameObjective::TakeKing).Name, "txt_capture");
  EXPECT_EQ(gdm.GetGameMode(GameObjective::Survival).Name, "txt_survive");
  EXPECT_EQ(gdm.GetGameMode(GameObjective::Destruction).Name, "txt_destroy");
  EXPECT_EQ(gdm.GetGameMode(GameObjective::Tutorial).Name, "txt_tuto");
  // 9 is no listed objective. The answer is a mode with the literal name Tutorial and no texts,
  // not the content's tutorialMode, whose name is txt_tuto.
  const GameMode odd = gdm.GetGameMode(static_cast<GameObjective>(9));
  EXPECT_EQ(odd.Name, "Tutorial");
  EXPECT_TRUE(odd.VictoryText.empty());
  EXPECT_EQ(gdm.GetRandomRankedLevel(), nullptr);  // no ranked levels in this content
}

TEST_F(Catalogue, OneInstanceAtATime) {
  GameDataManager& first = Make(SmallContent());
  EXPECT_EQ(GameDataManager::Instance, &first);
  Node* second = scene.CreateNode("second");
  auto& copy = second->AddComponent<GameDataManager>();
  // The second manager is gone after this step while its node remains, so copy must not be read
  // from here on.
  runner.Step();
  EXPECT_EQ(GameDataManager::Instance, &first);
  EXPECT_EQ(second->GetComponent<GameDataManager>(), nullptr);
  (void)copy;
  scene.Destroy(&first.node());
  runner.Step();
  EXPECT_EQ(GameDataManager::Instance, nullptr);
}

}  // namespace
}  // namespace tavlo
