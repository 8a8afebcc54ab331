// The result screen on the real menu scene: after a story win through the real game scene
// (the experience, the level-up, the pawns and the reward tiles, then back to the map),
// after a loss, with a tap, left by the back key; the rank bar, the rank ladder and the
// rating chart at their edges.
#include <gtest/gtest.h>

#include <climits>

#include "content/art/icon_art.h"
#include "content/content_loader.h"
#include "content/game_data_manager.h"
#include "content/localize.h"
#include "engine/anim/animation.h"
#include "engine/core/node.h"
#include "engine/ui/line_chart.h"
#include "engine/ui/picture.h"
#include "engine/ui/text.h"
#include "match/flow/flow_controller.h"
#include "match/flow/in_game_intro.h"
#include "match/flow/in_game_objective_controller.h"
#include "match/flow/tavlo_photon_manager.h"
#include "menus/popup_controller.h"
#include "menus/result/popup_rank_controller.h"
#include "menus/result/rank_bar_controller.h"
#include "menus/result/rating_history_controller.h"
#include "menus/result/result_screen_view.h"
#include "menus/result/reward_item_view.h"
#include "menus/result/signed_number.h"
#include "menus/story/story_map_node_view.h"
#include "menus/story/story_map_view.h"
#include "menus/story/story_mode_controller.h"
#include "profile/user_data_manager.h"
#include "scenes/menu_world.h"

namespace tavlo::testing {
namespace {

// Checks what the menu shows of a finished match and of the player's standing. The story tests set
// the profile, save it, tap a map node and end the rounds in the game scene; the others hand a
// written record to ReturnFromMatch. In both, the profile must be ready before the result screen
// appears, because the screen counts from the old values to those stored in it. The tests then
// step frames until a named animation, popup or submenu is reached and read the widgets at that
// moment. The helpers look their objects up at each call, since a match leaves the menu scene and
// comes back to it.
UserProfile& Profile() {
  return *UserDataManager::Instance()->Profile();
}

ResultScreenView& Result(MenuWorld& w) {
  return *w.scene.FindObjectOfType<ResultScreenView>(true);
}

ResultHolder& Record(MenuWorld& w) {
  return *w.scene.FindObjectOfType<ResultHolder>(true);
}

// Tiles come back in child order, which the tests rely on: the pawn tile first, then the items in
// the order they were won. Nodes that are no longer alive are left out, so the size counts the
// tiles really shown.
std::vector<RewardItemView*> Tiles(MenuWorld& w) {
  std::vector<RewardItemView*> out;
  for (RewardItemView* v : Result(w)._rewardRoot->GetComponentsInChildren<RewardItemView>(true))
    if (v->node().IsAlive()) out.push_back(v);
  return out;
}

std::string Title(RewardItemView* tile) {
  return tile->_title->text;
}

// The slot counts from zero and must equal the profile's CurrentLevel, or the node is not in the
// Unlock state: level 3 goes with slot 3. An ASSERT that fails in a helper returns from the helper
// alone, and the calling test runs on.
void OpenMapAndTapNode(MenuWorld& w, size_t slot) {
  w.nav().GoToSubMenu(SubMenu::StoryMode);
  ASSERT_TRUE(w.Settle());
  w.runner.Step();
  auto& story = *w.scene.FindObjectOfType<StoryModeController>(true);
  Node* s = story.MapView()->Nodes().at(slot).Get();
  auto* node = s->GetComponentInChildren<StoryMapNodeView>(true);
  ASSERT_EQ(node->Status(), NodeStatus::Unlock);
  w.TapNode(*node->_unlocked->Find("Disc"));
}

// Ends each round of the match the tap started at once, won or lost, until the menu is
// back.
void PlayStartedMatch(MenuWorld& w, bool win) {
  ASSERT_TRUE(w.runner.StepUntil([&] { return w.scene.name() == kGameSceneName; }, 120));
  // The limit of 1800 frames keeps a match that never ends from hanging the test; the scene check
  // after the loop then fails. All objects are looked up again in each frame, as the scene may
  // change in any step.
  for (int frame = 0; frame < 30 * 60 && w.scene.name() == kGameSceneName; ++frame) {
    FlowController* flow = w.scene.FindObjectOfType<FlowController>(true);
    auto* outro = w.scene.FindObjectOfType<InGameObjectiveController>(true);
    if (outro && outro->IsOutroWaiting()) outro->OnQuitOutro();
    for (InGameIntro* card : w.scene.FindObjectsOfType<InGameIntro>(true)) card->OnDismiss();
    // The first argument is the reverse of win: a won match passes false. The call waits until the
    // flow is initialised and not paused, and is repeated for each further round.
    if (flow && flow->IsInit() && !flow->GamePaused()) flow->LocalEndGame(!win, false);
    w.runner.Step();
  }
  ASSERT_EQ(w.scene.name(), kMenuSceneName);
  w.runner.Step();
}

TEST(ResultScreen, AStoryWinShowsTheXpTheLevelUpThePawnsAndTheRewardThenTheMap) {
  MenuWorld w;
  w.Start();
  // The win will add 75, and 225 + 75 = 300 lands exactly on the next level's threshold, the edge
  // case of the fill.
  Profile().xp = 225;
  Profile().SyncLevelWithXp();
  Profile().CurrentLevel = 3;  // the fourth level gives the rider's crown when won
  ASSERT_TRUE(UserDataManager::Instance()->SaveArmyProfile().ok());
  // Read before the match, because the two pawns are already in the profile when the result screen
  // opens.
  const int pawns = Profile().PawnCount;
  OpenMapAndTapNode(w, 3);
  PlayStartedMatch(w, true);
  ASSERT_TRUE(
      w.runner.StepUntil([&] { return w.nav().CurrentSubMenu() == SubMenu::WinResult; }, 60));
  ResultScreenView& view = Result(w);
  EXPECT_EQ(view.ShownStatus(), GameResultStatus::Win);
  EXPECT_EQ(Record(w).GetLastResult(), GameResultStatus::none) << "consumed at the start";
  EXPECT_EQ(view._xpGain->text, Localize("txt_xpnbr", {"+75"}));
  // The profile already holds the reward, yet the screen begins with the old level and the old
  // fill, so that the gain can be played.
  EXPECT_EQ(view._levelText->text, "1");
  EXPECT_NEAR(view._xpRadial->fillAmount, 0.75f, 1e-4f) << "225 of 300";
  EXPECT_EQ(Profile().PawnCount, pawns + 2);

  Animation& xp = *view._xpAnimation;
  // The level-up has two halves: the old number stays during the first, with the bar full, and the
  // new number is there once the second plays. Checking at each clip's start pins the moment of
  // the swap.
  ASSERT_TRUE(w.runner.StepUntil([&] { return xp.IsPlaying("ResultLevelUpIn"); }, 90));
  EXPECT_NEAR(view._xpRadial->fillAmount, 1.0f, 1e-4f) << "full when the level is gained";
  EXPECT_EQ(view._levelText->text, "1");
  ASSERT_TRUE(w.runner.StepUntil([&] { return xp.IsPlaying("ResultLevelUpOut"); }, 120));
  EXPECT_EQ(view._levelText->text, "2") << "the new level";
  ASSERT_TRUE(w.runner.StepUntil([&] { return view._rewardAnimation->IsPlaying(); }, 150));
  EXPECT_NEAR(view._xpRadial->fillAmount, 0.0f, 1e-4f) << "300 exactly: the new level's start";
  const std::vector<RewardItemView*> tiles = Tiles(w);
  // One tile for the pawns together and one for the crown, not one for each pawn.
  ASSERT_EQ(tiles.size(), 2u);
  EXPECT_EQ(Title(tiles[0]), Localize("txt_pawnnbr", {"+2"}));
  EXPECT_TRUE(tiles[0]->_pawnRoot->activeSelf());
  EXPECT_FALSE(tiles[0]->_itemRoot->activeSelf());
  EXPECT_EQ(Title(tiles[1]), Localize("txt_crown_rider_name"));
  EXPECT_TRUE(tiles[1]->_itemRoot->activeSelf());
  EXPECT_NE(tiles[1]->_itemIcon->shape, nullptr);

  // No tap is sent: the screen has to leave for the map by itself within 180 frames.
  ASSERT_TRUE(
      w.runner.StepUntil([&] { return w.nav().CurrentSubMenu() == SubMenu::StoryMode; }, 30 * 6));
  EXPECT_FALSE(Record(w).IsStoryMode) << "reset once shown";
  ASSERT_TRUE(w.Settle());
  w.runner.Step();
  auto& story = *w.scene.FindObjectOfType<StoryModeController>(true);
  auto* next = story.MapView()->Nodes()[4]->GetComponentInChildren<StoryMapNodeView>(true);
  EXPECT_EQ(next->Status(), NodeStatus::Unlock) << "the next node is open";
}

TEST(ResultScreen, AStoryLossGoesBackToTheMapWithoutAResult) {
  MenuWorld w;
  w.Start();
  Profile().CurrentLevel = 1;
  ASSERT_TRUE(UserDataManager::Instance()->SaveArmyProfile().ok());
  OpenMapAndTapNode(w, 1);
  PlayStartedMatch(w, false);
  ASSERT_TRUE(w.Settle());
  EXPECT_EQ(w.nav().CurrentSubMenu(), SubMenu::StoryMode);
  EXPECT_EQ(Profile().CurrentLevel, 1);
  // A loss skips the result screen, so the record has to be cleared on this path as well. A record
  // left behind would still be there for the next return to the menu.
  EXPECT_EQ(Record(w).GetLastResult(), GameResultStatus::none);
  EXPECT_FALSE(Record(w).IsStoryMode);
}

// A record the test writes, shown as the menu shows a finished match's.
void ShowRecord(MenuWorld& w, const std::function<void(ResultHolder&)>& fill) {
  // SaveResult runs first, so the values written by fill are the last ones to reach the record. A
  // test has to set and save its profile before this call, since the screen is up when it returns.
  w.ReturnFromMatch([&](ResultHolder& r) {
    r.SaveResult(true);
    fill(r);
  });
  ASSERT_EQ(w.nav().CurrentSubMenu(), SubMenu::WinResult);
}

TEST(ResultScreen, ATapDuringTheFillEndsItAtItsFinalValue) {
  MenuWorld w;
  w.Start();
  Profile().xp = 150;
  Profile().SyncLevelWithXp();
  (void)UserDataManager::Instance()->SaveArmyProfile();
  ShowRecord(w, [](ResultHolder& r) { r.SetXpDifference(75); });
  ResultScreenView& view = Result(w);
  // The stored 150 already includes the 75 gained, so the bar starts at 150 - 75 = 75 of 300,
  // which is 0.25, and has to end at 150 of 300, which is 0.5.
  EXPECT_NEAR(view._xpRadial->fillAmount, 0.25f, 1e-4f);
  ASSERT_TRUE(w.runner.StepUntil([&] { return !view._xpAnimation->IsPlaying(); }, 30));
  w.runner.Step(2);
  // Guards the test itself: had the fill ended on its own, the tap below would prove nothing.
  ASSERT_LT(view._xpRadial->fillAmount, 0.45f) << "still filling";
  w.Tap("View/Screens/Result/Tap");
  EXPECT_NEAR(view._xpRadial->fillAmount, 0.5f, 1e-4f);
  // Only experience: the screen closes after its last pause without the panel's exit.
  bool exitPlayed = false;
  const bool closed = w.runner.StepUntil(
      [&] {
        // Sampled in every frame the wait steps through, because a clip that had come and gone
        // would not show at the end.
        exitPlayed = exitPlayed || view._xpAnimation->IsPlaying("ResultXpOut");
        return w.nav().CurrentSubMenu() == SubMenu::MainMenu;
      },
      30 * 4);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(exitPlayed);
}

TEST(ResultScreen, LeftByTheBackKeyItResetsTheRecordAndNeverNavigatesLater) {
  MenuWorld w;
  w.Start();
  ShowRecord(w, [](ResultHolder& r) {
    r.SetXpDifference(75);
    r.SetPawnDifference(2);
    r.IsStoryMode = true;
  });
  // Five frames in, the experience and pawn steps are still ahead, so leaving now cuts the
  // sequence short.
  w.runner.Step(5);
  w.PressBack();
  ASSERT_TRUE(w.Settle());
  const SubMenu left = w.nav().CurrentSubMenu();
  ASSERT_NE(left, SubMenu::WinResult);
  EXPECT_FALSE(Record(w).IsStoryMode);
  EXPECT_EQ(Record(w).XpDifference(), 0);
  // Time enough for leftover steps to show themselves: one that still ran would move the player
  // off the submenu they chose.
  w.runner.StepSeconds(12.0);
  EXPECT_EQ(w.nav().CurrentSubMenu(), left) << "the steps ended when the screen was left";
}

TEST(ResultScreen, ASkinSetRewardShowsItsSetAndAnUnknownIdIsSkipped) {
  MenuWorld w;
  w.Start();
  ShowRecord(w, [](ResultHolder& r) {
    r.SetPawnDifference(2);
    // The unknown id stands between two good ones, so the test also shows that skipping it does
    // not drop those after it: one pawn tile and two items make three.
    r.SetNewItems({"set_embertide", "not_a_thing", "crown_frost"});
  });
  ASSERT_TRUE(w.runner.StepUntil([&] { return Result(w)._rewardAnimation->IsPlaying(); }, 30 * 6));
  const std::vector<RewardItemView*> tiles = Tiles(w);
  ASSERT_EQ(tiles.size(), 3u);
  EXPECT_EQ(Title(tiles[1]), Localize("txt_skinset_embertide_name"));
  EXPECT_EQ(Title(tiles[2]), Localize("txt_crown_frost_name"));
  EXPECT_TRUE(w.runner.log().Contains(LogLevel::Warning, "not_a_thing"));
}

// The rating counted up across a band: the ladder opens, its frame goes from the old rank
// to the new one, and the history keeps the last ten ratings.
TEST(ResultScreen, ARatingStepAcrossABandMovesTheLadderAndKeepsTenRatings) {
  MenuWorld w;
  w.Start();
  Profile().rating = 1004;  // bronze, from 995 (wood)
  // Already at the limit of ten, so adding 1004 has to push out the 1 at the front.
  Profile().ratingHistory = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  (void)UserDataManager::Instance()->SaveArmyProfile();
  // The old rating is worked back from the difference: 1004 - 9 = 995, below the bronze threshold
  // of 1000.
  ShowRecord(w, [](ResultHolder& r) { r.SetRatingDifference(9); });
  auto& ladder = *w.scene.FindObjectOfType<PopupRankController>(true);
  PopupController& popup = *ladder._popup;
  ASSERT_TRUE(w.runner.StepUntil([&] { return popup.IsOpen(); }, 30 * 5));
  EXPECT_EQ(ladder.MarkedRank(), 0) << "the old rank first";
  ASSERT_TRUE(w.runner.StepUntil([&] { return ladder.MarkedRank() == 1; }, 30 * 3));
  // Here the ladder closes by itself, so it offers no button. Opened by the player from the
  // profile screen, it does.
  EXPECT_FALSE(ladder._closeButton->activeSelf());
  ASSERT_TRUE(w.runner.StepUntil([&] { return !popup.IsOpen(); }, 30 * 3));
  ASSERT_TRUE(w.runner.StepUntil(
      [&] {
        return Profile().ratingHistory.size() == 10 && Profile().ratingHistory.back() == 1004;
      },
      30 * 3));
  EXPECT_EQ(Profile().ratingHistory.front(), 2) << "the oldest went";
  EXPECT_EQ(Result(w)._rankBarController->ShownRating(), 1004);
}

// The two formats part at zero: a count gives a plain 0, while a difference gives a bare plus sign
// with no digit.
TEST(ResultNumbers, SignedCountsAndDifferences) {
  EXPECT_EQ(SignedCount(0), "0");
  EXPECT_EQ(SignedCount(2), "+2");
  EXPECT_EQ(SignedDifference(0), "+");
  EXPECT_EQ(SignedDifference(-5), "-5");
  EXPECT_EQ(SignedDifference(75), "+75");
}

// The rank bar and the ladder at the catalogue's edges: the lowest band (open below), the
// top band, and ranks the ladder does not hold.
TEST(RankBar, EdgesOfTheCatalogueGiveDefinedBars) {
  MenuWorld w;
  w.Start();
  w.nav().GoToSubMenu(SubMenu::PlayerProfile);
  ASSERT_TRUE(w.Settle());
  RankBarController& bar = *w.scene.FindObjectOfType<RankBarController>();
  bar.Refresh(500);  // wood: up to 999, from the least integer
  // The open lower end counts as 0, so 500 fills about half the band. Measured from the least
  // integer, the bar would look full.
  EXPECT_EQ(bar._currentRankRating->text, "0");
  EXPECT_EQ(bar._nextRankRating->text, "1000");
  EXPECT_NEAR(bar.SliderValue(), 0.501f, 1e-3f);
  // The lowest possible rating must give an empty bar, not a negative or overflowed value.
  bar.Refresh(INT_MIN);
  EXPECT_EQ(bar.SliderValue(), 0.0f);
  bar.Refresh(5000);  // the top band
  EXPECT_EQ(bar.SliderValue(), 1.0f);
  // With no rank above the top one, the bar is full and names the top rank itself as the next.
  EXPECT_EQ(bar._nextRankName->text, Localize("txt_rank_star"));

  auto& ladder = *w.scene.FindObjectOfType<PopupRankController>(true);
  ladder.SetRank(&GameDataManager::Instance->Ranks()[2]);
  ASSERT_EQ(ladder.MarkedRank(), 2);
  // A rank object of the test's own, which is not an element of the catalogue. It and the null
  // pointer must both leave the mark where it was.
  const Rank stranger;
  for (const Rank* missing : {static_cast<const Rank*>(nullptr), &stranger}) {
    ladder.SetRank(missing);
    EXPECT_EQ(ladder.MarkedRank(), 2) << "left as it was";
  }
  EXPECT_TRUE(w.runner.log().Contains(LogLevel::Warning, "not on the ladder"));
}

// A catalogue of one or two ranks: the top band has no band below the one below it.
TEST(RankBar, ACatalogueOfOneOrTwoRanks) {
  for (size_t count : {1u, 2u}) {
    // Loaded anew for each count, because the resize below changes the loaded content itself. It
    // has to happen before the world receives the content.
    ContentLoad load = LoadContentDirectory(std::string(TAVLO_SOURCE_DIR) + "/assets/content");
    ASSERT_TRUE(load.ok());
    const_cast<std::vector<Rank>&>(load.content->ranks).resize(count);
    MenuWorld w(nullptr, MenuWorld::GuidedFirstLogin(), load.content);
    w.Start();
    w.nav().GoToSubMenu(SubMenu::PlayerProfile);
    ASSERT_TRUE(w.Settle());
    RankBarController& bar = *w.scene.FindObjectOfType<RankBarController>();
    // 1100 lies above the wood band, which ends at 999. With two ranks the bar reads wood to
    // bronze, and with one rank the same name stands at both ends.
    bar.Refresh(1100);
    EXPECT_EQ(bar.SliderValue(), 1.0f) << count;
    EXPECT_EQ(bar._nextRankName->text, Localize(load.content->ranks.back().Name)) << count;
    EXPECT_EQ(bar._currentRankName->text, Localize(load.content->ranks.front().Name)) << count;
  }
}

TEST(RatingHistory, TheAxisOfAnEmptyAFlatAndAVariedHistory) {
  MenuWorld w;
  w.Start();
  struct Case {
    std::vector<int> history;
    float low, high;
  };
  Profile().rating = 1200;
  // The expected limits are multiples of 150: 1100 goes down to 1050 and 1310 up to 1350. An empty
  // history uses the rating of 1200, and a flat one still gets a full step of 150, so the axis
  // never has zero height.
  for (const Case& c : {Case{{}, 1200, 1350}, Case{{1200, 1200, 1200}, 1200, 1350},
                        Case{{1100, 1310}, 1050, 1350}, Case{{1210}, 1200, 1350}}) {
    Profile().ratingHistory = c.history;
    // Leaving and entering again makes the profile screen read the history just set.
    w.nav().GoToSubMenu(SubMenu::MainMenu);
    ASSERT_TRUE(w.Settle());
    w.nav().GoToSubMenu(SubMenu::PlayerProfile);
    ASSERT_TRUE(w.Settle());
    auto& history = *w.scene.FindObjectOfType<RatingHistoryController>();
    ui::LineChart& chart = *history._series;
    EXPECT_EQ(chart.YMin(), c.low) << c.history.size();
    EXPECT_EQ(chart.YMax(), c.high) << c.history.size();
    EXPECT_EQ(chart.Points().size(), c.history.size());
    EXPECT_EQ(history._axisLow->text, std::to_string(static_cast<int>(c.low)));
  }
}

}  // namespace
}  // namespace tavlo::testing

namespace tavlo::testing {
namespace {

// The profile screen's bindings follow the profile at each refresh; the ladder opens on
// the player's rank.
TEST(ProfileScreen, ShowsThePlayerAndOpensTheLadderOnTheirRank) {
  MenuWorld w;
  w.Start();
  UserProfile& p = Profile();
  p.DisplayName = "Ayla";
  p.xp = 450;  // between 300 and 600
  p.SyncLevelWithXp();
  p.rating = 1450;
  ASSERT_TRUE(UserDataManager::Instance()->SaveArmyProfile().ok());
  w.nav().GoToSubMenu(SubMenu::PlayerProfile);
  ASSERT_TRUE(w.Settle());
  auto text = [&](const char* path) {
    return w.At(std::string("View/Screens/PlayerProfile/Card/") + path)
        ->GetComponent<ui::Text>()
        ->text;
  };
  auto picture = [&](const char* path) {
    return w.At(std::string("View/Screens/PlayerProfile/Card/") + path)
        ->GetComponent<ui::Picture>();
  };
  EXPECT_EQ(text("Name"), "Ayla");
  EXPECT_EQ(text("Level/Text"), "2");
  EXPECT_EQ(text("RankName"), Localize("txt_rank_gold"));
  // Level 2 runs from 300 to 600, so (450 - 300) / 300 = 0.5.
  EXPECT_NEAR(picture("Xp/Fill")->fillAmount, 0.5f, 1e-4f);
  EXPECT_EQ(picture("RankIcon")->shape, art::NamedShape("rank_gold"));
  EXPECT_EQ(picture("RankIcon")->color, GameDataManager::Instance->GetRank(1450)->Color);

  Profile().xp = 100000;  // past the last threshold: no next level
  Profile().SyncLevelWithXp();
  // Nothing is stepped or reopened before the next check, so saving alone must refresh the open
  // screen.
  ASSERT_TRUE(UserDataManager::Instance()->SaveArmyProfile().ok());
  EXPECT_EQ(picture("Xp/Fill")->fillAmount, 1.0f);

  w.Tap("View/Screens/PlayerProfile/RankPanel/Ranks");
  auto& ladder = *w.scene.FindObjectOfType<PopupRankController>(true);
  EXPECT_TRUE(ladder._popup->IsOpen());
  EXPECT_EQ(ladder.MarkedRank(), 3);
  EXPECT_TRUE(ladder._closeButton->activeSelf());
}

}  // namespace
}  // namespace tavlo::testing
