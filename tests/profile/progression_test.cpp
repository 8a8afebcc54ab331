/*
 * Plays wins and losses through the profile service and checks three places: the live profile, the
 * result record and the stored text. Win and Lose stop in the match scene, so a test can look at
 * the record and the store before BackToMenu runs the start-up again. Tests that need a certain
 * position edit the live profile first and save it, so that the store agrees with memory.
 */
#include <gtest/gtest.h>

#include "profile/profile_json.h"
#include "profile/profile_keys.h"
#include "profile/profile_limits.h"
#include "profile_world.h"

namespace tavlo::testing {
namespace {

// A match as the match controller ends it: the record is renewed at the start, the
// result saved, then the win or loss operation, then the return to the menu.
struct Progression : ::testing::Test {
  ProfileWorld world;
  Progression() { world.StartApp(); }

  // Reset comes first so that the differences in the record count from this match alone. The win
  // moves the story on when levelIndex equals the profile's CurrentLevel; an index already passed
  // gives nothing.
  void Win(int levelIndex) {
    world.GoToGame();
    world.result().Reset();
    world.result().SaveResult(true);
    world.data().WinGame("bot", levelIndex);
  }
  void Lose() {
    world.GoToGame();
    world.result().Reset();
    world.result().SaveResult(false);
    world.data().LoseGame("bot");
  }
  // Reads the saved text afresh instead of the live profile, so it shows what a restart would
  // find.
  UserProfile Stored() {
    auto text = world.store.GetString(ProfileKeys::kSerializedProfile);
    EXPECT_TRUE(text.has_value());
    auto p = DeserializeProfile(text.value_or(""), nullptr);
    EXPECT_TRUE(p.ok()) << p.error();
    return p.ok() ? p.value() : UserProfile(false);
  }
};

TEST_F(Progression, FirstWinIsSavedBeforeTheMatchSceneIsLeft) {
  Win(0);
  // Still in the match scene: the gains are in the record and already in the store, so a
  // crash now loses nothing.
  EXPECT_EQ(world.scene.name(), "scn_game");
  UserProfile stored = Stored();
  EXPECT_EQ(stored.CurrentLevel, 1);
  // One win is worth 75 xp and 2 pawns, and a new profile starts with 50 pawns, hence 52. 75 is
  // below the first threshold of 300, so the level does not change.
  EXPECT_EQ(stored.xp, 75);
  EXPECT_EQ(stored.PawnCount, 52);
  EXPECT_EQ(world.store.GetInt(ProfileKeys::kUseLocalProfile), 1);
  EXPECT_EQ(world.result().XpDifference(), 75);
  EXPECT_EQ(world.result().LevelDifference(), 0);
  EXPECT_EQ(world.result().PawnDifference(), 2);
  EXPECT_EQ(world.result().RatingDifference(), 0);
  EXPECT_EQ(world.achievements().reported(), (std::vector<std::string>{"Grasshoper"}));

  world.BackToMenu();
  EXPECT_TRUE(world.menu()->sawGains) << "the navigator sees the gains when it picks its screen";
  // The same numbers as in the store: coming back through the start-up must not pay the win a
  // second time.
  EXPECT_EQ(world.profile().CurrentLevel, 1);
  EXPECT_EQ(world.profile().xp, 75);
  EXPECT_EQ(world.profile().PawnCount, 52);
  EXPECT_EQ(world.profile().level, 0);
  EXPECT_EQ(world.profile().nextLevelXp, 300);
}

// A stored profile at the top of the integer range (hand-edited, or damaged) must not make
// a win wrap round to a negative balance.
TEST(ProgressionLimits, AWinAtTheTopOfTheRangeSaturates) {
  using namespace profile_limits;
  // Made by hand instead of through the fixture, whose constructor starts the app: the text must
  // be in the store before the start-up reads it.
  ProfileWorld world;
  world.store.SetString(ProfileKeys::kSerializedProfile,
                        R"({"xp":2147483647,"PawnCount":2147483646,"CurrentLevel":0,)"
                        R"("HasSetupUserName":true})");
  world.StartApp();
  world.runner.Step(2);
  world.GoToGame();
  world.result().Reset();
  world.result().SaveResult(true);
  world.data().WinGame("bot", 0);
  EXPECT_EQ(world.profile().xp, kMaxXp);
  EXPECT_EQ(world.profile().PawnCount, kMaxPawns);
  // A sum that wrapped round would show up here as a negative difference.
  EXPECT_GE(world.result().XpDifference(), 0);
  EXPECT_GE(world.result().PawnDifference(), 0);
  world.BackToMenu();
  EXPECT_EQ(world.profile().xp, kMaxXp);
  EXPECT_EQ(world.profile().PawnCount, kMaxPawns);
}

TEST_F(Progression, WinningACompletedLevelAgainGivesNothing) {
  Win(0);
  world.BackToMenu();
  // CurrentLevel is already 1, so index 0 is behind it. The record still says Win, but without
  // gains.
  Win(0);
  EXPECT_FALSE(world.result().HasGains());
  EXPECT_EQ(world.result().GetLastResult(), GameResultStatus::Win);
  world.BackToMenu();
  EXPECT_EQ(world.profile().CurrentLevel, 1);
  EXPECT_EQ(world.profile().xp, 75);
  EXPECT_FALSE(world.menu()->sawGains);
}

TEST_F(Progression, FourthWinFromXp225ReachesTheNextLevel) {
  // Three wins' worth of xp: 225 + 75 = 300 lands exactly on the threshold, which shows that
  // reaching it is enough.
  world.profile().xp = 225;
  world.profile().CurrentLevel = 5;
  // Writing xp directly leaves level and its bounds behind; this brings them in line, so that the
  // win is measured from level 0.
  world.profile().SyncLevelWithXp();
  world.data().SaveArmyProfile();
  Win(5);
  EXPECT_EQ(world.result().LevelDifference(), 1);
  EXPECT_EQ(world.result().XpDifference(), 75);
  world.BackToMenu();
  EXPECT_EQ(world.profile().xp, 300);
  EXPECT_EQ(world.profile().level, 1);
  EXPECT_EQ(world.profile().prevLevelXp, 300);
  EXPECT_EQ(world.profile().nextLevelXp, 600);
  EXPECT_EQ(world.profile().AvailablePoint(), 1);
}

TEST_F(Progression, StoryRewardIsAddedAndListedOnlyWhenNew) {
  world.profile().CurrentLevel = 1;
  world.data().SaveArmyProfile();
  Win(1);  // reaches position 2, whose reward is the gold crown
  EXPECT_EQ(world.result().NewItems(), (std::vector<std::string>{kGoldCrown}));
  world.BackToMenu();
  EXPECT_TRUE(world.profile().Owns(kGoldCrown));

  // The record lists only articles that were not owned before, so NewItems stays empty although a
  // second copy goes into the inventory. HasGains still holds through the xp and pawns.
  world.profile().Inventory.push_back(kBlueSkins);  // already owns the next reward
  world.data().SaveArmyProfile();
  Win(2);
  EXPECT_TRUE(world.result().NewItems().empty());
  EXPECT_TRUE(world.result().HasGains());
  world.BackToMenu();
  const auto& inv = world.profile().Inventory;
  EXPECT_EQ(std::count(inv.begin(), inv.end(), std::string(kBlueSkins)), 2)
      << "the reward is added again even when owned";
}

TEST_F(Progression, APawnRewardIsPaidWithTheWin) {
  world.profile().CurrentLevel = 3;
  // Taken before the win, so the final check also shows that the return to the menu does not pay
  // the reward again.
  const int pawns = world.profile().PawnCount;
  world.data().SaveArmyProfile();
  Win(3);  // reaches position 4, whose reward is 100 pawns and no article
  EXPECT_EQ(world.result().PawnDifference(), 2 + 100);
  EXPECT_TRUE(world.result().NewItems().empty());
  world.BackToMenu();
  EXPECT_EQ(world.profile().PawnCount, pawns + 2 + 100);
}

TEST_F(Progression, LossChangesNothing) {
  // Makes sure there is a stored text to compare with; the next line dereferences it unchecked.
  // Comparing whole texts covers every saved member at once.
  world.data().SaveArmyProfile();
  std::string before = *world.store.GetString(ProfileKeys::kSerializedProfile);
  Lose();
  EXPECT_EQ(world.result().GetLastResult(), GameResultStatus::Lose);
  EXPECT_FALSE(world.result().HasGains());
  EXPECT_EQ(*world.store.GetString(ProfileKeys::kSerializedProfile), before);
  EXPECT_TRUE(world.runner.log().Contains("lose offline game"));
}

TEST_F(Progression, WinsPastTheLastThresholdStayAtTheTopLevel) {
  world.profile().xp = 50040;
  world.profile().CurrentLevel = 30;
  world.data().SaveArmyProfile();
  Win(30);
  world.BackToMenu();
  EXPECT_EQ(world.profile().xp, 50115);
  EXPECT_EQ(world.profile().level, 20);
  // -1 stands for no further threshold. The fill check below expects a full bar for it.
  EXPECT_EQ(world.profile().nextLevelXp, -1);
  // This win starts from level 20, so a difference of 0 shows that more xp no longer raises the
  // level.
  Win(31);
  EXPECT_EQ(world.result().LevelDifference(), 0);
  world.BackToMenu();
  EXPECT_EQ(world.profile().level, 20);
  EXPECT_FLOAT_EQ(XpToNextLevelFill(world.profile()), 1.0f);
}

TEST_F(Progression, FullDiskKeepsTheWinInMemoryUntilASaveSucceeds) {
  // From here the store refuses writes, so memory alone holds the win and the store is out of
  // date.
  world.store.FailWrites(true);
  Win(0);
  EXPECT_TRUE(world.runner.log().Contains(LogLevel::Error, "Could not save the profile"));
  EXPECT_TRUE(world.data().HasUnsavedChanges());
  world.BackToMenu();  // the start-up must not bring back the older stored profile
  EXPECT_EQ(world.profile().xp, 75);
  EXPECT_EQ(world.profile().CurrentLevel, 1);

  // Writing works again, but nothing is saved until the menu is loaded once more and its start-up
  // finds the unsaved changes.
  world.store.FailWrites(false);
  world.BackToMenu();  // the next start-up saves again
  EXPECT_FALSE(world.data().HasUnsavedChanges());
  EXPECT_EQ(Stored().xp, 75);
}

}  // namespace
}  // namespace tavlo::testing
