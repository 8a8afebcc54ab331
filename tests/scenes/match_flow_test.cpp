// One match from scene start to the menu, through the real game scene: the objectives,
// the clocks, pause, and the end of a match.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/records.h"
#include "engine/core/runner.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "match/flow/countdown.h"
#include "match/flow/game_parameter.h"
#include "match/flow/in_game_intro.h"
#include "match/flow/in_game_objective_controller.h"
#include "match/flow/undo_script.h"
#include "match/flow/view_slots.h"
#include "match/record/match_recorder.h"
#include "match/sides/player.h"
#include "menus/menu_flow_controller.h"
#include "profile/result_holder.h"
#include "profile/user_data_manager.h"
#include "scenes/match_world.h"

namespace tavlo::testing {
namespace {

using PT = PieceType;

// White queen on (4,3) with a free line to the black king on (4,7); black queen on
// (0,4) with a free diagonal... to nothing; its own line to the white king is (0,4)->(4,0).
std::shared_ptr<Content> KingsContent(GameObjective objective = GameObjective::TakeKing,
                                      float objectiveValue = 0.0f) {
  // The level sits in the Content that the caller goes on to share with a MatchWorld, so a test
  // that needs more cards or texts changes it before it builds the world. The objective value is
  // written after AddLevel, through the reference it returns, and stays 0 for objectives that need
  // no number.
  auto c = MakeTestContent();
  LevelData& l = AddLevel(*c, "kings", objective,
                          {{PT::King, 4, 0, true},
                           {PT::Queen, 4, 3, true},
                           {PT::King, 4, 7, false},
                           {PT::Queen, 0, 4, false}});
  l.objectiveValue = objectiveValue;
  return c;
}

// Looks the holder up afresh on each call, so nothing is kept across scene changes. A scene must
// hold one, because the result of the search is dereferenced. Inside this namespace the function's
// name hides the tavlo::Result template, which is why the record test below writes that one out in
// full.
ResultHolder& Result(MatchWorld& w) {
  return *w.scene.FindObjectOfType<ResultHolder>(true);
}

TEST(MatchFlow, StartSequencePlacesPiecesThenCountsDownThreeSeconds) {
  MatchWorld w(KingsContent(), "kings");
  ASSERT_TRUE(w.StepUntil([&] { return w.Piece("King0black") != nullptr; }, 1.0));
  // The first countdown starts after the pieces are placed and 2 s have passed.
  auto* countdown = w.scene.FindObjectOfType<Countdown>(true);
  ASSERT_TRUE(w.StepUntil([&] { return countdown->Remaining() > 0.0f; }, 5.0));
  // The flow counts as paused from the start of the scene until the countdown has run out. A test
  // that reads GamePaused as the sign of a finished round must therefore get through
  // StepUntilPlaying first, or it would be satisfied before play began.
  EXPECT_TRUE(w.flow().GamePaused());
  w.runner.Step();
  EXPECT_EQ(countdown->Text(), "3");
  // The clock is read one frame after the countdown was first seen running, and play is noticed at
  // a frame's end. The 0.07 s tolerance covers that: at thirty frames a second two frames last
  // 0.067 s.
  const double start = w.scene.time().time;
  ASSERT_TRUE(w.StepUntilPlaying());
  EXPECT_NEAR(w.scene.time().time - start, 3.0, 0.07);
  // During the match a drag starts a third of a cell away (84 pixels a cell here).
  EXPECT_NEAR(w.scene.FindObjectOfType<ui::EventSystem>(true)->dragThreshold, 28.0f, 0.01f);
  // Placement moved every piece to its start cell without reserving or counting a move.
  PieceBase* queen = w.Piece("Queen0white");
  EXPECT_FALSE(queen->IsMoving());
  EXPECT_FALSE(queen->HasMovedOnce());
  EXPECT_FALSE(queen->IsCoolingDown());
}

TEST(MatchFlow, TakingTheBlackKingWinsAndLeavesForTheMenu) {
  MatchWorld w(KingsContent(), "kings");
  const std::string recordPath = std::string(TAVLO_TEST_OUTPUT_DIR) + "/kings.record";
  std::filesystem::create_directories(TAVLO_TEST_OUTPUT_DIR);
  // A record left by an earlier run would let the load below succeed even if this match wrote
  // nothing.
  std::filesystem::remove(recordPath);
  MatchRecordOutput output{recordPath, 7};
  // The scene is given a pointer to a local, set before play so that the recorder can find it by
  // the time the scene ends.
  w.scene.SetService<MatchRecordOutput>(&output);
  ASSERT_TRUE(w.StepUntilPlaying());
  // The white queen runs four cells up column 4, from (4,3) to the black king on (4,7), with
  // nothing between them.
  w.Order("Queen0white", 4, 7);
  ASSERT_TRUE(w.StepUntil([&] { return w.flow().GamePaused(); }, 3.0));
  EXPECT_EQ(w.flow().WhiteWinCount(), 1);
  EXPECT_EQ(Result(w).GetLastResult(), GameResultStatus::Win);
  EXPECT_EQ(w.flow().LogicTimeScale(), 0.0f);
  auto* objectives = w.scene.FindObjectOfType<InGameObjectiveController>(true);
  ASSERT_TRUE(w.StepUntil([&] { return objectives->IsOutroWaiting(); }, 5.0));
  // Stands in for the player's tap on the outro. The match stays there until it is dismissed, so
  // the menu would not be reached without this call.
  objectives->OnQuitOutro();
  ASSERT_TRUE(w.StepUntil([&] { return w.InMenu(); }, 3.0));
  // Reaching the menu scene is not enough: the menu needs a frame of its own to move on from
  // AppStart.
  w.runner.Step();
  ASSERT_NE(MenuFlowController::Instance(), nullptr);
  EXPECT_NE(MenuFlowController::Instance()->CurrentSubMenu(), SubMenu::AppStart)
      << "the menu chose its first screen";
  // The match's record was written when the game scene ended.
  tavlo::Result<MatchRecord> record = LoadMatchRecord(recordPath);
  ASSERT_TRUE(record.ok()) << record.error();
  EXPECT_EQ(record->level, "kings");
  // One order exactly: moving the pieces to their start cells during the set-up must not be
  // recorded as orders.
  ASSERT_EQ(record->orders.size(), 1u);
  EXPECT_EQ(record->orders[0].pieceId, "Queen0white");
  // The output is declared after the world and so is destroyed before it. Clearing the service
  // keeps the scene from holding a pointer to a dead object while it is torn down.
  w.scene.SetService<MatchRecordOutput>(nullptr);
}

TEST(MatchFlow, LosingTheWhiteKingLosesTheMatch) {
  MatchWorld w(KingsContent(), "kings");
  ASSERT_TRUE(w.StepUntilPlaying());
  // The black queen slides down the diagonal (1,3), (2,2), (3,1) to the white king on (4,0).
  w.Order("Queen0black", 4, 0);
  ASSERT_TRUE(w.StepUntil([&] { return w.flow().GamePaused(); }, 3.0));
  EXPECT_EQ(w.flow().BlackWinCount(), 1);
  EXPECT_EQ(Result(w).GetLastResult(), GameResultStatus::Lose);
  EXPECT_TRUE(w.runner.log().Contains("lose offline game"));
}

TEST(MatchFlow, SurvivalIsWonOnlyOnceTheTimerIsStrictlyAboveTheObjective) {
  MatchWorld w(KingsContent(GameObjective::Survival, 2.0f), "kings");
  ASSERT_TRUE(w.StepUntilPlaying());
  auto* objectives = w.scene.FindObjectOfType<InGameObjectiveController>(true);
  w.runner.Step();
  EXPECT_EQ(objectives->_pveTimer->text, "00:01");  // 2 s minus one frame, rounded down
  // One frame that lands the timer on the objective exactly: not yet won.
  const float before = w.flow().GameTimer();
  const float step = 2.0f - before;
  ASSERT_EQ(before + step, 2.0f) << "the frame must land on 2 s exactly";
  // A second runner drives the same scene for a single long frame. The world's own runner keeps
  // its normal frame length and takes over again below, where one more frame carries the timer
  // past 2 s and wins the round.
  Runner exact(w.scene, static_cast<double>(step));
  exact.Step();
  ASSERT_EQ(w.flow().GameTimer(), 2.0f);
  EXPECT_FALSE(w.flow().GamePaused()) << "a timer equal to the objective has not passed it";
  w.runner.Step();
  EXPECT_TRUE(w.flow().GamePaused());
  EXPECT_EQ(Result(w).GetLastResult(), GameResultStatus::Win);
}

// A level's intro cards show on the first three openings of a level not yet completed,
// counted in the profile; after that, or once the level is behind the story position,
// play starts without them.
TEST(MatchFlow, IntroCardsShowOnTheFirstThreeAttemptsOfALevelNotYetCompleted) {
  struct Case {
    int attemptsBefore;
    int currentLevel;  // the profile's story position; the level's index is 1
    bool shown;
    int attemptsAfter;
  };
  // In order: a first opening shows the cards and counts 1; a third still shows them and counts 3;
  // a fourth shows none and leaves the count at 3; and a level at index 1 with the story already
  // at position 2 shows none and is not counted, although it was never attempted.
  const Case cases[] = {{0, 1, true, 1}, {2, 1, true, 3}, {3, 1, false, 3}, {0, 2, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("attempts " + std::to_string(c.attemptsBefore) + ", position " +
                 std::to_string(c.currentLevel));
    auto content = KingsContent(GameObjective::TakeKing, 0.0f);
    auto card = std::make_unique<IntroCardData>();
    card->Name = "card";
    card->Title = "txt_card";
    content->cards.push_back(std::move(card));
    // The level refers to the card by plain pointer while the content's list owns it. The pointer
    // is taken from the list because the local unique_ptr is empty after the move.
    content->levels.back()->Intros = {content->cards.back().get()};
    // The callback puts the level index and the profile's numbers in place before the match
    // decides whether to show cards.
    MatchWorld w(content, "kings", 7, [&](GameParameter& p) {
      p.LevelIndex = 1;
      UserProfile* profile = UserDataManager::Instance()->Profile();
      profile->CurrentLevel = c.currentLevel;
      profile->LevelAttempt["kings"] = c.attemptsBefore;
    });
    // The wait ends at whichever comes first, a card or the start of play, and the second search
    // tells which it was. Without it a match that started with no card would count as one that
    // showed it. The limit here is in frames, 20 s at thirty a second, while MatchWorld's own
    // StepUntil takes seconds.
    const bool sawCard = w.runner.StepUntil(
                             [&] {
                               return w.scene.FindObjectOfType<InGameIntro>(true) != nullptr ||
                                      !w.flow().GamePaused();
                             },
                             30 * 20) &&
                         w.scene.FindObjectOfType<InGameIntro>(true) != nullptr;
    EXPECT_EQ(sawCard, c.shown);
    EXPECT_EQ(UserDataManager::Instance()->Profile()->LevelAttempt["kings"], c.attemptsAfter);
  }
}

// The help button shows in play exactly on levels that ask for it; a tap pauses the match
// to show the level's cards again, and play resumes once they are read.
TEST(MatchFlow, TheHelpButtonShowsTheCardsAgainOnLevelsThatOfferIt) {
  for (bool offered : {true, false}) {
    SCOPED_TRACE(offered ? "offered" : "not offered");
    auto content = KingsContent(GameObjective::TakeKing, 0.0f);
    auto card = std::make_unique<IntroCardData>();
    card->Name = "card";
    card->Title = "txt_card";
    content->cards.push_back(std::move(card));
    LevelData* level = content->levels.back().get();
    level->Intros = {content->cards.back().get()};
    level->ShowTutoButton = offered;
    MatchWorld w(content, "kings", 7, [](GameParameter&) {
      // Three earlier attempts use up the automatic showings, so a card seen later can have come
      // from the button alone.
      UserDataManager::Instance()->Profile()->LevelAttempt["kings"] = 3;  // no cards at start
    });
    ASSERT_TRUE(w.StepUntilPlaying());
    auto* objectives = w.scene.FindObjectOfType<InGameObjectiveController>(true);
    Node* help = objectives ? objectives->TutoButton() : nullptr;
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->activeInHierarchy(), offered);
    // The button exists on such a level but is inactive, so there is nothing to tap.
    if (!offered) continue;
    const ui::Canvas* canvas = w.scene.FindNode("MainCanvas")->GetComponent<ui::Canvas>();
    // The node's own origin, carried through its position, scale and rotation to the screen, gives
    // a point on the button wherever the layout puts it.
    w.runner.Tap(canvas->NodeToScreen(*help).Apply({0, 0}));
    w.runner.Step();
    EXPECT_TRUE(w.flow().GamePaused()) << "the tap stops play while the cards show";
    bool sawCard = false;
    EXPECT_TRUE(w.StepUntil(
        [&] {
          // The condition does work as well as checking: on each frame it dismisses the cards it
          // finds, and the wait ends when play resumes. The sawCard flag is what proves that a
          // card was shown, since a pause that ended by itself would also satisfy the wait.
          for (InGameIntro* shown : w.scene.FindObjectsOfType<InGameIntro>(true)) {
            sawCard = true;
            shown->OnDismiss();  // the player reads it and taps
          }
          return !w.flow().GamePaused();
        },
        20.0))
        << "play resumes after the card";
    EXPECT_TRUE(sawCard);
  }
}

TEST(MatchFlow, SurvivalIgnoresTheBlackKingButNotTheWhiteOne) {
  // The 60 s objective lies far beyond the few seconds simulated, so the timer cannot end the
  // round first.
  MatchWorld w(KingsContent(GameObjective::Survival, 60.0f), "kings");
  ASSERT_TRUE(w.StepUntilPlaying());
  w.Order("Queen0white", 4, 7);
  // A fixed time instead of a wait, because the expected outcome is that nothing happens. One
  // second is enough for the queen to cover her four cells.
  w.runner.StepSeconds(1.0);
  EXPECT_FALSE(w.flow().GamePaused()) << "taking the black king ends no survival round";
  w.Order("Queen0black", 4, 0);
  ASSERT_TRUE(w.StepUntil([&] { return w.flow().GamePaused(); }, 3.0));
  EXPECT_EQ(Result(w).GetLastResult(), GameResultStatus::Lose);
}

TEST(MatchFlow, DestructionIsWonWithTheLastBlackPiece) {
  auto c = MakeTestContent();
  AddLevel(*c, "destroy", GameObjective::Destruction,
           {{PT::Tower, 0, 0, true},
            {PT::King, 4, 0, true},
            {PT::Pawn, 0, 5, false},
            {PT::Knight, 7, 7, false}});
  MatchWorld w(c, "destroy");
  ASSERT_TRUE(w.StepUntilPlaying());
  // The tower takes the pawn up column 0, crosses row 5 to column 7, then takes the knight up that
  // column. The pauses between the orders leave it time to arrive and cool down.
  w.Order("Tower0white", 0, 5);
  w.runner.StepSeconds(1.5);
  EXPECT_FALSE(w.flow().GamePaused()) << "one black piece is left";
  w.Order("Tower0white", 7, 5);
  w.runner.StepSeconds(2.0);
  w.Order("Tower0white", 7, 7);
  ASSERT_TRUE(w.StepUntil([&] { return w.flow().GamePaused(); }, 3.0));
  EXPECT_EQ(Result(w).GetLastResult(), GameResultStatus::Win);
}

TEST(MatchFlow, DestructionIsLostWhenNoWhitePieceStillPlaysEvenWithTheUndoUnused) {
  auto c = MakeTestContent();
  AddLevel(*c, "destroy", GameObjective::Destruction,
           {{PT::Pawn, 3, 3, true}, {PT::Queen, 3, 7, false}, {PT::King, 7, 7, false}});
  MatchWorld w(c, "destroy");
  ASSERT_TRUE(w.StepUntilPlaying());
  // Makes sure the undo is still available, so the loss below shows that an unused undo does not
  // keep the round open.
  ASSERT_FALSE(UndoScript::Instance()->IsUndoDone());
  w.Order("Queen0black", 3, 3);
  ASSERT_TRUE(w.StepUntil([&] { return w.flow().GamePaused(); }, 3.0));
  EXPECT_EQ(Result(w).GetLastResult(), GameResultStatus::Lose);
}

TEST(MatchFlow, PauseFreezesTravelAndCooldownsAndTheRoundTimer) {
  MatchWorld w(KingsContent(GameObjective::Survival, 60.0f), "kings");
  ASSERT_TRUE(w.StepUntilPlaying());
  PieceBase* queen = w.Piece("Queen0white");
  w.Order("Queen0white", 4, 4);  // one cell: arrives at once, then cools down
  // Short enough that the queen is still resting when the pause comes. Both the rest and the black
  // queen's journey must be unfinished then, or the comparisons below would hold even if the pause
  // froze nothing.
  w.runner.StepSeconds(0.3);
  ASSERT_TRUE(queen->IsCoolingDown());
  w.Order("Queen0black", 0, 0);  // four cells: still on its way after two frames
  w.runner.Step(2);
  PieceBase* black = w.Piece("Queen0black");
  ASSERT_TRUE(black->IsMoving());
  const Vec3 at = black->node().WorldPosition();
  const float cooldown = queen->CooldownTimer();
  const float timer = w.flow().GameTimer();
  const double clock = w.flow().LogicScaledTime();

  w.flow().Pause(true);
  w.runner.StepSeconds(2.0);
  // These comparisons are exact on purpose: a single frame of progress during the two seconds
  // would change the values.
  EXPECT_EQ(black->node().WorldPosition(), at);
  EXPECT_EQ(queen->CooldownTimer(), cooldown);
  EXPECT_EQ(w.flow().GameTimer(), timer);
  EXPECT_EQ(w.flow().LogicScaledTime(), clock);

  w.flow().Pause(false);
  // Shows that the pause held things back without cancelling them: the journey and the rest both
  // finish once time runs again.
  w.runner.StepSeconds(1.0);
  EXPECT_FALSE(black->IsMoving());
  EXPECT_FALSE(queen->IsCoolingDown());
}

TEST(MatchFlow, OnlyAWonStoryLevelOfTheListedFourAsksForARating) {
  struct Case {
    bool story;
    int levelIndex;
    bool win;
    bool stored;
  };
  // Levels 7 and 47 are won in story mode and store the key. Each of the others breaks one
  // condition: level 8 is not listed, level 15 is won outside the story, and level 31 is lost.
  for (const Case& c :
       {Case{true, 7, true, true}, Case{true, 47, true, true}, Case{true, 8, true, false},
        Case{false, 15, true, false}, Case{true, 31, false, false}}) {
    MatchWorld w(KingsContent(), "kings", 7, [&](GameParameter& p) {
      p.IsStoryMode = c.story;
      p.LevelIndex = c.levelIndex;
    });
    ASSERT_TRUE(w.StepUntilPlaying());
    // The same level serves both outcomes: the white queen takes the king on (4,7) for a win, or
    // the black queen takes the one on (4,0) for a loss.
    w.Order(c.win ? "Queen0white" : "Queen0black", 4, c.win ? 7 : 0);
    ASSERT_TRUE(w.StepUntil([&] { return w.flow().GamePaused(); }, 3.0));
    EXPECT_EQ(w.store.HasKey("RATE_APP_TRIGGERED"), c.stored)
        << "story " << c.story << ", level " << c.levelIndex << ", win " << c.win;
  }
}

TEST(MatchFlow, AQuitAfterTheLastRoundEndedChangesNothing) {
  MatchWorld w(KingsContent(), "kings");
  ASSERT_TRUE(w.StepUntilPlaying());
  w.Order("Queen0white", 4, 7);
  ASSERT_TRUE(w.StepUntil([&] { return w.flow().GamePaused(); }, 3.0));
  // Both calls arrive after the round has been decided. During play an abandon counts as a loss,
  // so here it would turn the win into one if the flow did not ignore it.
  w.flow().AbandonGame();
  w.flow().LocalEndGame(true, false);
  EXPECT_EQ(w.flow().WhiteWinCount(), 1);
  EXPECT_EQ(w.flow().BlackWinCount(), 0);
  EXPECT_EQ(Result(w).GetLastResult(), GameResultStatus::Win);
  EXPECT_FALSE(w.runner.log().Contains("txt_leavinggame"));
}

TEST(MatchFlow, AbandonDuringPlayCountsALossAndLeavesWithoutTheOutro) {
  MatchWorld w(KingsContent(), "kings");
  ASSERT_TRUE(w.StepUntilPlaying());
  w.flow().AbandonGame();
  EXPECT_EQ(Result(w).GetLastResult(), GameResultStatus::Lose);
  auto* objectives = w.scene.FindObjectOfType<InGameObjectiveController>(true);
  // The limit of one second is shorter than the advert's delay, so the menu is reached before the
  // advert falls due. The three seconds that follow then run well past that moment.
  ASSERT_TRUE(w.StepUntil([&] { return w.InMenu(); }, 1.0));
  (void)objectives;
  // The advert call was due 2 s after the end; it died with the game scene.
  w.runner.StepSeconds(3.0);
  EXPECT_FALSE(w.runner.log().Contains("interstitial advert requested"));
}

TEST(MatchFlow, ASceneWhoseSidesNeverSetUpLeavesInsteadOfWaitingForEver) {
  MatchWorld w(KingsContent(), "kings");
  // The sides are lost before they set up (as with a broken side template).
  for (Player* side : w.scene.FindObjectsOfType<Player>(true)) w.scene.Destroy(&side->node());
  FlowController::Instance()->RetryGame();  // nothing to retry: ignored
  ASSERT_TRUE(w.StepUntil([&] { return w.InMenu(); }, 12.0));
  EXPECT_TRUE(w.runner.log().Contains(LogLevel::Error, "the two sides were not set up"));
}

TEST(MatchFlow, MoreCardsThanTheScreenHoldsAndAZeroCountdownTotalEndCleanly) {
  auto c = KingsContent();
  LevelData& l = *c->levels.back();
  l.ObjectiveAndModifiers = {"a", "b", "c", "d"};  // the screen has three slots and clips
  l.ObjectiveAndModifiersText = {"txt_a"};
  MatchWorld w(c, "kings");
  // Changed before the first step, so the countdown starts with a total of zero. The fill checked
  // at the end must then be a full 1, and a NaN from dividing zero by zero would fail that
  // comparison.
  w.scene.FindObjectOfType<Countdown>(true)->_startTime = 0.0f;
  ASSERT_TRUE(w.StepUntilPlaying());
  auto* objectives = w.scene.FindObjectOfType<InGameObjectiveController>(true);
  ASSERT_EQ(objectives->_bottomModifiers.size(), 3u);
  // Slots fill in list order, so the third holds "c" and the fourth entry has nowhere to go.
  EXPECT_EQ(objectives->_bottomModifiers[2]->sprite, "c");
  EXPECT_EQ(objectives->_bottomModifiersText[0]->text, "txt_a");
  EXPECT_EQ(objectives->_bottomModifiersText[1]->text, "") << "a missing text shows empty";
  EXPECT_EQ(w.scene.FindObjectOfType<Countdown>(true)->Fill(), 1.0f);
}

TEST(MatchFlow, TheObjectiveCardsShowOnlyTheCardsTheLevelFills) {
  auto content = KingsContent();
  // FindLevel hands out a const pointer, but the content itself was created mutable, so casting
  // the const away to edit the level is well defined. The edit comes before the world is built
  // from it.
  LevelData* level = const_cast<LevelData*>(content->FindLevel("kings"));
  level->ObjectiveAndModifiers = {"card_icon_take_king"};
  level->ObjectiveAndModifiersText = {"txt_objective_take_king"};
  MatchWorld w(content, "kings");
  auto* objectives = w.scene.FindObjectOfType<InGameObjectiveController>(true);
  // With fewer than two slots, the check that exactly one card shows would prove nothing about the
  // unused ones.
  ASSERT_GE(objectives->_introAnimImages.size(), 2u);
  // Counts the images whose whole chain of parents is active, so a card under a hidden panel does
  // not count. Empty slots in the list are skipped.
  auto shown = [&] {
    int n = 0;
    for (auto& img : objectives->_introAnimImages)
      if (img && img->node().activeInHierarchy()) ++n;
    return n;
  };
  ASSERT_TRUE(w.StepUntil([&] { return shown() > 0; }, 10.0));
  EXPECT_EQ(shown(), 1);
  EXPECT_EQ(objectives->_introAnimImages[0]->sprite, "card_icon_take_king");
}

}  // namespace
}  // namespace tavlo::testing
