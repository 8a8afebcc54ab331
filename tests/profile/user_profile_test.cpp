/*
 * Tests the profile's own rules: starting values, equipping, upgrade points, xp and levels, and
 * the public flags as text. The fixture supplies a scene with a catalogue and an achievements
 * manager; the profiles are plain local objects changed directly, and no app is started.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "profile/user_profile.h"
#include "profile_world.h"
#include "test_catalogue.h"

namespace tavlo::testing {
namespace {

struct ProfileTest : ::testing::Test {
  Scene scene;
  // Takes a reference to scene, so scene must stay declared above it; members are built in that
  // order.
  Runner runner{scene};
  ProfileTest() {
    Scene::BuildBatch batch(scene);
    AddTestCatalogue(*scene.CreateNode("catalogue"));
    scene.CreateNode("achievements")->AddComponent<AchievementsManager>();
  }
};

TEST_F(ProfileTest, CreatedProfilesStartAsDescribed) {
  UserProfile fresh(true, &scene.log());
  EXPECT_EQ(fresh.Inventory, (std::vector<std::string>{kDefaultCrown, kDefaultSkins}));
  EXPECT_EQ(fresh.PawnCount, 50);
  EXPECT_EQ(fresh.level, 0);
  EXPECT_EQ(fresh.nextLevelXp, 300);
  EXPECT_EQ(fresh.VisualLevel(), 1);
  EXPECT_EQ(fresh.AvailablePoint(), 0);
  EXPECT_TRUE(fresh.IsNewProfile);

  UserProfile old(false, &scene.log());
  EXPECT_TRUE(old.Inventory.empty());
  EXPECT_EQ(old.PawnCount, 50);
}

TEST_F(ProfileTest, EquippingFallsBackToDefaultsAndReportsOnlyOtherCrowns) {
  UserProfile p(false, &scene.log());
  EXPECT_EQ(p.KingEquippedCrown(), kDefaultCrown) << "an empty crown reads as the default";
  EXPECT_EQ(p.EquippedSkinSet(), kDefaultSkins);

  // The inventory is still empty, so the set is refused: the default stays equipped and an error
  // is logged.
  p.SetEquippedSkinSet(kBlueSkins);
  EXPECT_EQ(p.EquippedSkinSet(), kDefaultSkins);
  EXPECT_TRUE(runner.log().Contains(
      LogLevel::Error, std::string("Could not found : ") + kBlueSkins + " in inventory"));

  // The default skins are left out, so the count of 2 below comes from the two blue entries alone.
  p.Inventory = {kDefaultCrown, kGoldCrown, kBlueSkins, kBlueSkins};
  p.SetKingEquippedCrown(kDefaultCrown);
  // Must be checked before the gold crown is equipped, because the list of reports is kept from
  // one call to the next.
  EXPECT_TRUE(AchievementsManager::Instance()->reported().empty());
  p.SetKingEquippedCrown(kGoldCrown);
  EXPECT_EQ(p.KingEquippedCrown(), kGoldCrown);
  EXPECT_EQ(AchievementsManager::Instance()->reported(), (std::vector<std::string>{"Crown"}));
  EXPECT_EQ(p.GetSkinSetCount(), 2) << "a set held twice counts twice";
}

TEST_F(ProfileTest, UpgradePointsAndPieceLevels) {
  UserProfile p(false);
  // Level 5 gives 5 points; 2 + 1 + 1 are spent, which leaves 1.
  p.level = 5;
  p.SetPieceSpeed(PieceType::Pawn, 2);
  p.SetPieceSpeed(PieceType::Knight, 1);
  p.SetPieceCooldown(PieceType::Queen, 1);
  EXPECT_EQ(p.AvailablePoint(), 1);
  EXPECT_EQ(p.GetPieceLevel(PieceType::Pawn), 2);
  EXPECT_EQ(p.KnightSpeed, 1);
  EXPECT_EQ(p.QueenCooldown, 1);

  const auto outside = static_cast<PieceType>(17);
  p.SetPieceSpeed(outside, 9);
  p.SetPieceCooldown(outside, 9);
  EXPECT_EQ(p.GetPieceSpeed(outside), -1);
  EXPECT_EQ(p.GetPieceCooldown(outside), -1);
  // A piece's level is its speed plus its cooldown, so two answers of -1 add up to -2. The pawn
  // above has 2 + 0.
  EXPECT_EQ(p.GetPieceLevel(outside), -2);
  EXPECT_EQ(p.AvailablePoint(), 1) << "an unknown kind writes nothing";
}

TEST_F(ProfileTest, XpBarFillIsDefinedEverywhere) {
  struct Case {
    int xp, prev, next;
    float fill;
  };
  // The fill is the share of the span covered: (450 - 300) / (600 - 300) = 0.5. A next of -1 means
  // there is no further threshold and the bar is full, a span of zero also reads as full instead
  // of dividing by zero, and xp below its own threshold gives 0, not a negative fill.
  const Case cases[] = {
      {450, 300, 600, 0.5f}, {300, 300, 600, 0.0f},
      {0, 0, 300, 0.0f},     {60000, 50050, -1, 1.0f},  // past the last threshold
      {500, 500, 500, 1.0f},                            // no span
      {100, 300, 600, 0.0f},                            // xp below its own threshold
  };
  for (const Case& c : cases) {
    UserProfile p(false);
    p.xp = c.xp;
    p.prevLevelXp = c.prev;
    p.nextLevelXp = c.next;
    EXPECT_FLOAT_EQ(XpToNextLevelFill(p), c.fill) << c.xp << " " << c.prev << " " << c.next;
  }
}

TEST_F(ProfileTest, LevelFollowsXpTableIncludingPastTheLastThreshold) {
  UserProfile p(false);
  p.xp = 60000;
  p.SyncLevelWithXp();
  EXPECT_EQ(p.level, 20);
  EXPECT_EQ(p.prevLevelXp, 50050);
  EXPECT_EQ(p.nextLevelXp, -1);
  // The same profile goes down from 60000, so the level must be worked out anew and not only
  // raised. 1000 lies between 900 and 1200, which is level 3.
  p.xp = 1000;
  p.SyncLevelWithXp();
  EXPECT_EQ(p.level, 3);
  EXPECT_EQ(p.prevLevelXp, 900);
  EXPECT_EQ(p.nextLevelXp, 1200);
}

TEST(PublicData, SerializesFlagsInFieldOrder) {
  UserProfile p(false);
  p.Public.HasCompletedArmyTuto = true;
  // The whole string is compared, so the order of the flags and the lack of spaces both count.
  EXPECT_EQ(p.SerializePublic(),
            "{\"HasCompletedBeginnerTuto\":false,\"HasCompletedArmyTuto\":true,"
            "\"FirstTimeLoginSeen\":false}");
}

}  // namespace
}  // namespace tavlo::testing
