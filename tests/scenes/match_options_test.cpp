// The match's access options and phone feel, in the real game scene: each option read
// from the settings store changes what the match shows or does; vibrations and the
// screen wake lock follow play; a match where nothing moves draws nothing new.
#include <gtest/gtest.h>

#include <functional>

#include "content/content_loader.h"
#include "engine/platform/device_services.h"
#include "engine/platform/frame_presenter.h"
#include "engine/ui/canvas.h"
#include "match/flow/in_game_objective_controller.h"
#include "match/rules/board.h"
#include "match/rules/board_cell.h"
#include "match/view/board_marks.h"
#include "match/view/play_flashes.h"
#include "match/view/view_settings.h"
#include "scenes/headless_match.h"
#include "scenes/match_world.h"
#include "scenes/quit_confirm.h"
#include "support/fake_text_engine.h"

namespace tavlo::testing {
namespace {

using P = PieceType;

std::shared_ptr<Content> OptionsContent() {
  auto content = MakeTestContent();
  AddLevel(*content, "options", GameObjective::TakeKing,
           {{P::King, 4, 0, true},
            {P::Pawn, 1, 1, true},
            {P::Tower, 0, 0, true},
            {P::King, 4, 7, false},
            {P::Knight, 6, 5, false}});
  return content;
}

Node* Find(MatchWorld& w, const char* name) {
  return w.scene.FindNode(name);
}

// Each option, off then on: what it changes, read from the scene.
TEST(MatchOptions, EachAccessOptionChangesWhatItSays) {
  struct Case {
    const char* key;
    std::function<bool(MatchWorld&)> changed;  // the option's effect shows
  };
  const Case cases[] = {
      {view_settings::kLeftHanded,
       [](MatchWorld& w) { return Find(w, "SkillButton")->localPosition.x > 0; }},
      {view_settings::kLargeTargets,
       [](MatchWorld& w) { return Find(w, "SkillButton")->localScale.x > 1.2f; }},
      {view_settings::kSlowPractice,
       [](MatchWorld& w) { return w.flow().LogicTimeScale() == 0.5f; }},
      {view_settings::kReducedMotion,
       [](MatchWorld& w) {
         // A piece that rests and becomes ready again gives no pulse.
         w.Order("Pawn0white", 1, 2);
         const PlayFlashes* fx = w.scene.FindObjectOfType<PlayFlashes>();
         return !w.StepUntil([&] { return !fx->Flashes().empty(); }, 3.0);
       }},
      {view_settings::kShapeCooldown,
       [](MatchWorld& w) {
         PieceBase* pawn = w.Piece("Pawn0white");
         Node* ready = pawn->node().Find("ReadyMark");
         const bool markedBefore = ready && ready->activeSelf();
         w.Order("Pawn0white", 1, 2);
         const bool restingUnmarked = w.StepUntil(
             [&] { return pawn->IsCoolingDown() && ready && !ready->activeSelf(); }, 1.0);
         const bool readyAgain = w.StepUntil([&] { return ready && ready->activeSelf(); }, 3.0);
         return markedBefore && restingUnmarked && readyAgain;
       }},
  };
  for (const Case& c : cases) {
    for (int on : {0, 1}) {
      SCOPED_TRACE(std::string(c.key) + "=" + std::to_string(on));
      MatchWorld w(OptionsContent(), "options");
      ASSERT_TRUE(w.store.SetInt(c.key, on).ok());  // read when the match view starts
      ASSERT_TRUE(w.StepUntilPlaying());
      EXPECT_EQ(c.changed(w), on == 1);
    }
  }
}

// A point on the screen: a cell's centre moved by `offset` world units (a cell is 16).
Vec2 CellPoint(MatchWorld& w, int x, int y, Vec2 offset = {}) {
  const auto* canvas = w.scene.FindNode("MainCanvas")->GetComponent<ui::Canvas>();
  const Board* board = w.scene.FindObjectOfType<Board>();
  return canvas->WorldToScreen(canvas->NodeWorldPosition(board->Cell(x, y)->node()) + offset);
}

// Larger touch targets widen the board's own hit areas: a tap or a drop that falls just
// outside a lit cell (into an unlit neighbour) reaches the lit cell, and an intro card
// moves on from a tap anywhere on the screen. Without the option the same near misses let
// the piece go and cancel the drag.
TEST(MatchOptions, LargerTargetsReachLitCellsFromJustOutsideAndCardsFromAnywhere) {
  for (int on : {0, 1}) {
    SCOPED_TRACE(std::string("largeTouchTargets=") + std::to_string(on));
    MatchWorld w(OptionsContent(), "options");
    ASSERT_TRUE(w.store.SetInt(view_settings::kLargeTargets, on).ok());
    ASSERT_TRUE(w.StepUntilPlaying());
    PieceBase* pawn = w.Piece("Pawn0white");
    w.runner.Tap(CellPoint(w, 1, 1));
    w.runner.Step();
    ASSERT_TRUE(pawn->IsSelected());
    // Six tenths of a cell right of (1, 2): inside the unlit (2, 2).
    w.runner.Tap(CellPoint(w, 1, 2, {9.6f, 0}));
    w.runner.Step();
    EXPECT_EQ(pawn->IsMoving(), on == 1) << "a near miss of a lit cell";
    EXPECT_FALSE(pawn->IsSelected() && !pawn->IsMoving()) << "never left armed";
    // The tower dropped ten units (over half a cell) right of (0, 3), on the unlit (1, 3).
    PieceBase* tower = w.Piece("Tower0white");
    w.runner.Drag(CellPoint(w, 0, 0), CellPoint(w, 0, 3, {10.0f, 0}));
    w.runner.Step();
    EXPECT_EQ(tower->IsMoving(), on == 1) << "a drop just outside a lit cell";
    // A tap far from every lit cell still lets the piece go.
    w.runner.Step(60);
    PieceBase* king = w.Piece("King0white");
    w.runner.Tap(CellPoint(w, 4, 0));
    w.runner.Step();
    ASSERT_TRUE(king->IsSelected());
    w.runner.Tap(CellPoint(w, 6, 3));
    w.runner.Step();
    EXPECT_FALSE(king->IsSelected());
    EXPECT_FALSE(king->IsMoving());
  }
  for (int on : {0, 1}) {
    SCOPED_TRACE(std::string("cards, largeTouchTargets=") + std::to_string(on));
    MatchWorld w(
        std::const_pointer_cast<Content>(
            LoadContentDirectory(std::string(TAVLO_SOURCE_DIR) + "/assets/content").content),
        "c1_first_steps");
    ASSERT_TRUE(w.store.SetInt(view_settings::kLargeTargets, on).ok());
    auto* objectives = w.scene.FindObjectOfType<InGameObjectiveController>(true);
    ASSERT_TRUE(w.StepUntil([&] { return objectives->CurrentCard() != nullptr; }, 10));
    InGameIntro* first = objectives->CurrentCard();
    w.runner.Step(30);         // the card's in-animation
    w.runner.Tap({40, 1240});  // the screen's corner, well off the card
    w.runner.Step(30);
    EXPECT_EQ(objectives->CurrentCard() != first, on == 1);
  }
}

// Reduced motion holds what moves still: the last order's trace stays at full strength
// for its moment instead of fading, and the selected piece is not lifted (its shadow
// still shows it).
TEST(MatchOptions, ReducedMotionHoldsTheTraceStillAndDoesNotLiftThePiece) {
  for (int on : {0, 1}) {
    SCOPED_TRACE(std::string("reducedMotion=") + std::to_string(on));
    MatchWorld w(OptionsContent(), "options");
    ASSERT_TRUE(w.store.SetInt(view_settings::kReducedMotion, on).ok());
    ASSERT_TRUE(w.StepUntilPlaying());
    PieceBase* king = w.Piece("King0white");
    w.runner.Tap(CellPoint(w, 4, 0));
    w.runner.Step();
    ASSERT_TRUE(king->IsSelected());
    const Node* figure = king->node().Find("Icon");
    EXPECT_EQ(figure->localPosition.y > 0.0f, on == 0) << "lifted only with motion";
    EXPECT_TRUE(king->node().Find("Shadow")->activeSelf());
    w.runner.Tap(CellPoint(w, 1, 1));  // let the king go, take the pawn
    w.runner.Step();
    w.Order("Pawn0white", 1, 2);
    const BoardMarks* marks = w.scene.FindObjectOfType<BoardMarks>();
    w.runner.Step(30);  // a second of the 1.6 s trace
    ASSERT_TRUE(marks->LastOrder(true).shown);
    if (on)
      EXPECT_FLOAT_EQ(marks->TraceStrength(true), 1.0f);
    else
      EXPECT_LT(marks->TraceStrength(true), 0.5f);
    w.runner.Step(30);
    EXPECT_FLOAT_EQ(marks->TraceStrength(true), 0.0f) << "gone after its moment either way";
  }
}

TEST(MatchOptions, LeftHandedSwapsTheSkillAndUndoButtons) {
  MatchWorld w(OptionsContent(), "options");
  ASSERT_TRUE(w.store.SetInt(view_settings::kLeftHanded, 1).ok());
  ASSERT_TRUE(w.StepUntilPlaying());
  Node* undo = nullptr;
  Node* skill = Find(w, "SkillButton");
  ASSERT_NE(skill, nullptr);
  EXPECT_GT(skill->localPosition.x, 0.0f);
  // The undo button waits hidden for a capture: found through its parent.
  for (auto& child : Find(w, "MainCanvas")->children())
    if (child->name == "UndoButton") undo = child.get();
  ASSERT_NE(undo, nullptr);
  EXPECT_LT(undo->localPosition.x, 0.0f);
}

// Vibrations: the player's order, the player's loss, an enemy setting off for the king;
// none when switched off, or when muted if the player asked for that. The screen stays
// awake in play only.
TEST(MatchOptions, VibrationsAndTheWakeLockFollowPlay) {
  struct Case {
    const char* what;
    int haptics, offWhenMuted, muted;
    bool buzzes;
  };
  const Case cases[] = {
      {"by default", 1, 0, 0, true},
      {"muted, not asked to stop", 1, 0, 1, true},
      {"muted, asked to stop", 1, 1, 1, false},
      {"switched off", 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessDeviceServices device;
    MatchWorld w(OptionsContent(), "options");
    w.scene.SetService<DeviceServices>(&device);
    ASSERT_TRUE(w.store.SetInt(view_settings::kHaptics, c.haptics).ok());
    ASSERT_TRUE(w.store.SetInt(view_settings::kHapticsOffWhenMuted, c.offWhenMuted).ok());
    ASSERT_TRUE(w.store.SetInt("MuteSFX", c.muted).ok());
    EXPECT_FALSE(device.screenKeptOn);
    ASSERT_TRUE(w.StepUntilPlaying());
    w.runner.Step();
    EXPECT_TRUE(device.screenKeptOn);
    EXPECT_TRUE(device.vibrations.empty());  // the set-up is no news
    w.Order("Pawn0white", 1, 2);
    w.runner.Step(2);
    if (c.buzzes) {
      ASSERT_EQ(device.vibrations.size(), 1u);
      EXPECT_EQ(device.vibrations.front(), 15);  // the order, once
    } else {
      EXPECT_TRUE(device.vibrations.empty());
    }
    w.scene.FindObjectOfType<QuitConfirm>()->Open();
    w.runner.Step();
    EXPECT_FALSE(device.screenKeptOn);  // paused for the question
    w.scene.SetService<DeviceServices>(nullptr);
  }
}

TEST(MatchOptions, AnEnemyOrderedAtTheKingAndALostPieceBuzz) {
  HeadlessDeviceServices device;
  auto content = MakeTestContent();
  AddLevel(*content, "buzz", GameObjective::TakeKing,
           {{P::King, 4, 0, true},
            {P::Pawn, 1, 1, true},
            {P::King, 4, 7, false},
            {P::Knight, 5, 2, false},
            {P::Knight, 2, 3, false}});
  MatchWorld w(content, "buzz");
  w.scene.SetService<DeviceServices>(&device);
  ASSERT_TRUE(w.StepUntilPlaying());
  w.Order("Knight1black", 1, 1);  // (2,3) takes the pawn
  ASSERT_TRUE(w.StepUntil([&] { return !device.vibrations.empty(); }, 2));
  EXPECT_EQ(device.vibrations.back(), 60);
  device.vibrations.clear();
  w.Order("Knight0black", 4, 0);  // (5,2) jumps at the king
  w.runner.Step(2);
  ASSERT_FALSE(device.vibrations.empty());
  EXPECT_EQ(device.vibrations.front(), 120);
  w.scene.SetService<DeviceServices>(nullptr);
}

// Nothing moves, nothing is selected, the traces have faded: no frame is drawn again.
TEST(MatchOptions, AStillMatchDrawsNothingNew) {
  static std::shared_ptr<const Content> content =
      LoadContentDirectory(std::string(TAVLO_SOURCE_DIR) + "/assets/content").content;
  auto opened = HeadlessMatch::Open(content, "training_open", 3, 1.0 / 30.0, false);
  ASSERT_TRUE(opened.ok());
  HeadlessMatch& m = *opened.value();
  FakeTextEngine text;
  m.scene().SetService<text::TextEngine>(&text);
  platform::FramePresenter presenter(m.scene());
  ASSERT_TRUE(m.WaitForPlay());
  ASSERT_TRUE(m.Order("Pawn4white", 4, 3));
  PieceBase* pawn = m.Piece("Pawn4white");
  ASSERT_TRUE(
      m.runner().StepUntil([&] { return !pawn->IsMoving() && !pawn->IsCoolingDown(); }, 30 * 10));
  m.StepSeconds(1.0);  // the ready pulse is over, the trace has faded
  presenter.Draw();
  const int drawn = presenter.framesDrawn();
  for (int i = 0; i < 10; ++i) {
    m.runner().Step();
    presenter.Draw();
  }
  EXPECT_EQ(presenter.framesDrawn(), drawn);
  m.scene().SetService<text::TextEngine>(nullptr);
}

}  // namespace
}  // namespace tavlo::testing
