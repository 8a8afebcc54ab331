// The tutorial's ways of waiting for ever, each ending; completion exactly once and only
// while play runs; and a piece selected before a step that must not move during it.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "match/flow/flow_controller.h"
#include "match/flow/in_game_intro.h"
#include "match/flow/in_game_objective_controller.h"
#include "match/pieces/piece_base.h"
#include "scenes/match_world.h"
#include "tutorial/tutorial_beginner.h"
#include "tutorial/tutorial_steps.h"
#include "tutorial_pointer.h"

namespace tavlo::testing {
namespace {

using P = PieceType;
using K = TutorialStepKind;

TutorialStepData Step(K kind, std::string id = "", float delay = -1.0f) {
  TutorialStepData s;
  s.Kind = kind;
  s.Text = "txt_step";
  s.ContinueText = "txt_continue";
  s._pieceId = id;
  s._pieceToSelect = id;
  s._delay = delay;
  return s;
}

// A tutorial level of the test content: white pawns on [1, 1] and [5, 1] and a king,
// a black king and a black tower on [1, 5] that the test moves by hand.
std::shared_ptr<Content> TutorialContent(std::vector<TutorialStepData> steps,
                                         bool helpButton = false) {
  auto content = MakeTestContent();
  LevelData& level = AddLevel(*content, "tut", GameObjective::Tutorial,
                              {{P::Pawn, 1, 1, true},
                               {P::Pawn, 5, 1, true},
                               {P::King, 4, 0, true},
                               {P::King, 4, 7, false},
                               {P::Tower, 1, 5, false}});
  level.Modifier = LevelModifier::Tutorial;
  level.InGameStaticTemplate = {"tuto_test"};
  if (helpButton) {
    auto card = std::make_unique<IntroCardData>();
    card->Name = "help";
    card->Title = "txt_help";
    level.Intros.push_back(card.get());
    level.ShowTutoButton = true;
    content->cards.push_back(std::move(card));
  }
  auto tutorial = std::make_unique<TutorialData>();
  tutorial->Name = "tuto_test";
  tutorial->SkipText = "txt_skip";
  tutorial->_dialogs = std::move(steps);
  content->tutorials.push_back(std::move(tutorial));
  return content;
}

struct TutorialWorld {
  explicit TutorialWorld(std::shared_ptr<Content> content) : w(std::move(content), "tut") {
    w.scene.log().AddSink(&sink);
  }
  ~TutorialWorld() { w.scene.log().RemoveSink(&sink); }
  TutorialBeginner* Tuto() { return w.scene.FindObjectOfType<TutorialBeginner>(true); }
  // Steps until the tutorial plays its first step, answering the level's intro cards.
  bool Started() {
    return w.StepUntil(
        [&] {
          if (auto* o = w.scene.FindObjectOfType<InGameObjectiveController>(true))
            if (InGameIntro* card = o->CurrentCard()) card->OnDismiss();
          return Tuto() && Tuto()->Started();
        },
        10);
  }
  int Wins() { return w.flow().WhiteWinCount(); }
  MatchWorld w;
  CapturingSink sink;
};

TEST(TutorialFaults, AStepWhosePieceIsMissingOrGoneEnds) {
  struct Case {
    const char* name;
    TutorialStepData step;
    bool takePawn;  // the black tower takes the white pawn on [1, 1] during the step
    bool error;     // the step names a piece that is not there: an error is logged
  };
  TutorialStepData offBoard = Step(K::SpawnAndWaitForCapture, "Ghost");
  offBoard._x = 9;
  const Case cases[] = {
      {"move step, no such piece", Step(K::WaitForPieceToMove, "Nobody"), false, true},
      {"move step, the piece is taken", Step(K::WaitForPieceToMove, "Pawn0white"), true, false},
      // A white piece taken while the undo is unused is kept hidden, never destroyed.
      {"capture step on a white piece", Step(K::WaitForCapture, "Pawn0white"), true, false},
      {"capture step, already gone", Step(K::WaitForCapture, "Nobody"), false, false},
      {"selection step, no such piece", Step(K::SpawnEnemyAndWaitSelection, "Nobody"), false, true},
      {"selection step, the piece is taken", Step(K::SpawnEnemyAndWaitSelection, "Pawn0white"),
       true, false},
      {"spawn off the board", offBoard, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TutorialWorld t(TutorialContent({c.step}));
    ASSERT_TRUE(t.Started());
    if (c.takePawn) t.w.Order("Tower0black", 1, 1);
    ASSERT_TRUE(t.w.StepUntil([&] { return t.Tuto()->Completed(); }, 5));
    EXPECT_EQ(t.Wins(), 1);
    EXPECT_EQ(t.sink.Count(LogLevel::Error) > 0, c.error);
  }
}

TEST(TutorialFaults, APieceSelectedBeforeAMoveStepCannotMoveDuringIt) {
  TutorialStepData dialog = Step(K::DialogWithDelay);
  TutorialWorld t(TutorialContent({dialog, Step(K::WaitForPieceToMove, "Pawn1white")}));
  ASSERT_TRUE(t.Started());
  Finger finger(t.w.scene, t.w.runner);
  PieceBase* first = t.w.Piece("Pawn0white");
  finger.TapCell(1, 1);  // the dialog does not dim the board: the pawn is selected
  ASSERT_TRUE(first->IsSelected());
  static_cast<TutorialStepDialogWithDelay*>(t.Tuto()->_dialogs[0].Get())->CompleteImmediate();
  ASSERT_TRUE(t.w.StepUntil([&] { return t.Tuto()->TutorialIndex() == 1; }, 2));
  t.w.runner.Step(2);
  EXPECT_FALSE(first->IsSelected()) << "deactivating for the step unselects";
  finger.TapCell(1, 3);  // where the first pawn could have gone
  t.w.runner.Step(10);
  EXPECT_EQ(finger.On(1, 1), first);
  EXPECT_FALSE(first->IsMoving());
  finger.TapCell(5, 1);
  finger.TapCell(5, 2);
  ASSERT_TRUE(t.w.StepUntil([&] { return t.Tuto()->Completed(); }, 3));
}

TEST(TutorialFaults, CompletesOnceAndOnlyWhilePlayRuns) {
  {
    SCOPED_TRACE("a skip while the match is paused waits for play");
    TutorialWorld t(TutorialContent({Step(K::DialogWithDelay)}));
    ASSERT_TRUE(t.Started());
    t.w.flow().Pause(true);
    t.Tuto()->SkipTutorial();
    t.w.runner.Step(10);
    EXPECT_FALSE(t.Tuto()->Completed());
    EXPECT_EQ(t.Wins(), 0);
    t.w.flow().Pause(false);
    t.w.runner.Step();
    EXPECT_TRUE(t.Tuto()->Completed());
    t.w.runner.Step(30);
    EXPECT_EQ(t.Wins(), 1);
  }
  {
    SCOPED_TRACE("a skip before the first step");
    TutorialWorld t(TutorialContent({Step(K::DialogWithDelay)}));
    ASSERT_TRUE(t.w.StepUntil([&] { return t.Tuto() != nullptr; }, 10));
    t.Tuto()->SkipTutorial();
    ASSERT_TRUE(t.w.StepUntil([&] { return t.Tuto()->Completed(); }, 10));
    EXPECT_FALSE(t.Tuto()->_dialogs[0]->Waiting()) << "no step waits after a skip";
    t.w.runner.Step(30);
    EXPECT_EQ(t.Wins(), 1);
    EXPECT_EQ(t.sink.Count(LogLevel::Error), 0);
  }
  {
    SCOPED_TRACE("no steps, then a skip");
    TutorialWorld t(TutorialContent({}));
    ASSERT_TRUE(t.w.StepUntil([&] { return t.Tuto() && t.Tuto()->Completed(); }, 10));
    t.Tuto()->SkipTutorial();
    t.Tuto()->TutorialCompleted();
    t.w.runner.Step(30);
    EXPECT_EQ(t.Wins(), 1);
  }
  {
    SCOPED_TRACE("a skip while the help cards pause the match");
    TutorialWorld t(TutorialContent({Step(K::DialogWithDelay)}, true));
    ASSERT_TRUE(t.Started());
    auto* objectives = t.w.scene.FindObjectOfType<InGameObjectiveController>(true);
    objectives->OnTutoButtonClick();
    t.w.runner.Step();
    ASSERT_TRUE(t.w.flow().GamePaused());
    objectives->OnTutoButtonClick();  // a second tap while the cards show starts nothing
    t.Tuto()->SkipTutorial();
    t.w.runner.Step(10);
    EXPECT_FALSE(t.Tuto()->Completed()) << "not while paused";
    ASSERT_TRUE(t.w.StepUntil([&] { return objectives->CurrentCard() != nullptr; }, 3));
    // The player taps the card away (a tap during its in clip does not count).
    ASSERT_TRUE(t.w.StepUntil(
        [&] {
          if (InGameIntro* card = objectives->CurrentCard()) card->OnDismiss();
          return t.Tuto()->Completed();
        },
        5));
    t.w.runner.Step(60);
    EXPECT_EQ(t.Wins(), 1);
    EXPECT_TRUE(t.w.flow().GamePaused()) << "nothing resumes the finished match";
    // The help button after the end, and the outro's retry, start nothing either.
    objectives->OnTutoButtonClick();
    t.w.runner.Step(5);
    EXPECT_TRUE(t.w.flow().GamePaused());
    ASSERT_TRUE(t.w.StepUntil([&] { return objectives->IsOutroWaiting(); }, 10));
    t.w.flow().RetryGame();
    EXPECT_FALSE(t.w.flow().IsRetrying()) << "a tutorial has no retry";
    objectives->OnQuitOutro();
    ASSERT_TRUE(t.w.StepUntil([&] { return t.w.InMenu(); }, 10));
    EXPECT_TRUE(t.sink.Contains("win offline game"));
  }
}

}  // namespace
}  // namespace tavlo::testing
