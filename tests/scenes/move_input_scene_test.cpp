// Move input in the real game scene: pointer events reach pieces and cells through the
// board's interface layer, the input blocker holds them back while the match is paused.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/screen.h"
#include "match/pieces/skill_controller.h"
#include "match/rules/board.h"
#include "match/rules/board_cell.h"
#include "match/sides/player.h"
#include "scenes/match_world.h"

namespace tavlo::testing {
namespace {

using P = PieceType;

class SceneInput {
 public:
  explicit SceneInput(MatchWorld& w) : w_(w) {
    Node* root = w.scene.FindNode("MainCanvas");
    canvas_ = root ? root->GetComponent<ui::Canvas>() : nullptr;
    board_ = w.scene.FindObjectOfType<Board>();
  }
  bool Ready() const { return canvas_ && board_; }
  Vec2 At(int x, int y, Vec2 offset = {}) const {
    return canvas_->WorldToScreen(canvas_->NodeWorldPosition(board_->Cell(x, y)->node()) + offset);
  }
  void Tap(int x, int y) {
    w_.runner.Tap(At(x, y));
    w_.runner.Step();
  }
  void Drag(int x, int y, Vec2 to) {
    w_.runner.Drag(At(x, y), to);
    w_.runner.Step();
  }
  PieceBase* On(int x, int y) const {
    BoardCell* c = board_->Cell(x, y);  // none before the board is built
    return c ? c->OccupyingPiece() : nullptr;
  }

 private:
  MatchWorld& w_;
  ui::Canvas* canvas_ = nullptr;
  Board* board_ = nullptr;
};

std::shared_ptr<Content> InputContent() {
  auto content = MakeTestContent();
  AddLevel(*content, "input", GameObjective::TakeKing,
           {{P::King, 4, 0, true},
            {P::Tower, 7, 0, true},
            {P::Pawn, 1, 1, true},
            {P::Tower, 0, 0, true},
            {P::King, 4, 7, false},
            {P::Knight, 0, 5, false}});
  return content;
}

TEST(SceneMoveInput, TapsAreBlockedWhilePausedThenTapTapMovesAndTapsPassThroughEnemies) {
  MatchWorld w(InputContent(), "input");
  SceneInput in(w);
  ASSERT_TRUE(in.Ready());
  // The set-up: the pieces stand on their cells but the blocker catches the taps.
  ASSERT_TRUE(w.StepUntil([&] { return in.On(1, 1) != nullptr; }, 10));
  PieceBase* pawn = w.Piece("Pawn0white");
  ASSERT_NE(pawn, nullptr);
  in.Tap(1, 1);
  EXPECT_FALSE(pawn->IsSelected());

  ASSERT_TRUE(w.StepUntilPlaying());
  in.Tap(1, 1);
  ASSERT_TRUE(pawn->IsSelected());
  in.Tap(1, 3);
  ASSERT_TRUE(w.StepUntil([&] { return in.On(1, 3) == pawn; }, 3));
  // The tower captures the knight by a tap on the knight's cell.
  PieceBase* tower = in.On(0, 0);
  Handle<PieceBase> knight = in.On(0, 5);
  ASSERT_NE(knight, nullptr);
  in.Tap(0, 0);
  ASSERT_TRUE(tower->IsSelected());
  in.Tap(0, 5);
  ASSERT_TRUE(w.StepUntil([&] { return in.On(0, 5) == tower; }, 3));
  EXPECT_TRUE(!knight || knight->IsDying());  // taken: dying, or already gone
}

TEST(SceneMoveInput, DragsMoveAndCastleAndAFarDropGivesNoOrder) {
  MatchWorld w(InputContent(), "input");
  SceneInput in(w);
  ASSERT_TRUE(in.Ready());
  ASSERT_TRUE(w.StepUntilPlaying());
  PieceBase* pawn = w.Piece("Pawn0white");
  in.Drag(1, 1, in.At(1, 3, {9, 0}));  // 9 units from every highlighted cell
  w.runner.Step(5);
  EXPECT_EQ(in.On(1, 1), pawn);
  EXPECT_EQ(pawn->Ghost(), nullptr);
  in.Drag(1, 1, in.At(1, 3, {-4, 3}));
  ASSERT_TRUE(w.StepUntil([&] { return in.On(1, 3) == pawn; }, 3));

  PieceBase* king = w.Piece("King0white");
  PieceBase* tower = in.On(7, 0);
  ASSERT_NE(tower, nullptr);
  in.Drag(4, 0, in.At(7, 0, {1, 1}));
  ASSERT_TRUE(w.StepUntil([&] { return in.On(6, 0) == king && in.On(5, 0) == tower; }, 3));
}

// The drag threshold is a share of a cell: on a small phone, the desktop window and a
// dense tablet alike a one-cell drag moves the piece, and a press that wanders less than
// a third of a cell stays a tap.
TEST(SceneMoveInput, OneCellDragsWorkAtEveryScreenSize) {
  for (ui::Screen size : {ui::Screen{489, 1059}, ui::Screen{720, 1280}, ui::Screen{1440, 2560}}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    MatchWorld w(InputContent(), "input");
    w.scene.SetService(&size);
    SceneInput in(w);
    ASSERT_TRUE(in.Ready());
    ASSERT_TRUE(w.StepUntilPlaying());
    PieceBase* pawn = w.Piece("Pawn0white");
    in.Drag(1, 1, in.At(1, 2));
    ASSERT_TRUE(w.StepUntil([&] { return in.On(1, 2) == pawn; }, 3));
    // A press that wobbles a quarter of a cell is still a tap: it selects.
    ASSERT_TRUE(w.StepUntil([&] { return !pawn->IsCoolingDown(); }, 3));
    in.Drag(1, 2, in.At(1, 2, {4, 0}));
    EXPECT_TRUE(pawn->IsSelected());
    EXPECT_EQ(pawn->Ghost(), nullptr);
  }
}

// Letting go is always possible: a drop back on the piece's own cell, or a tap on a cell
// that is not one of its destinations, unselects it; nothing stays armed for later.
TEST(SceneMoveInput, ADropOnTheOriginOrATapOnAnUnlitCellUnselects) {
  MatchWorld w(InputContent(), "input");
  SceneInput in(w);
  ASSERT_TRUE(in.Ready());
  ASSERT_TRUE(w.StepUntilPlaying());
  PieceBase* pawn = w.Piece("Pawn0white");
  w.runner.PointerDown(in.At(1, 1));
  w.runner.Step();
  w.runner.PointerMove(in.At(1, 2));  // the ghost leaves the cell...
  w.runner.Step();
  ASSERT_NE(pawn->Ghost(), nullptr);
  w.runner.PointerMove(in.At(1, 1, {2, 1}));  // ...and comes back
  w.runner.Step();
  w.runner.PointerUp(in.At(1, 1, {2, 1}));
  w.runner.Step(2);
  EXPECT_EQ(in.On(1, 1), pawn);
  EXPECT_FALSE(pawn->IsSelected());
  EXPECT_TRUE(pawn->PossibleMoves().empty());

  struct Case {
    const char* what;
    int x, y;
  };
  for (Case c : {Case{"an empty unlit cell", 5, 4}, Case{"an enemy out of reach", 0, 5},
                 Case{"the far side", 6, 7}}) {
    SCOPED_TRACE(c.what);
    in.Tap(1, 1);
    ASSERT_TRUE(pawn->IsSelected());
    in.Tap(c.x, c.y);
    EXPECT_FALSE(pawn->IsSelected());
    EXPECT_EQ(in.On(1, 1), pawn);  // and no order was given
    w.runner.Step(3);
    EXPECT_EQ(in.On(1, 1), pawn);
  }
}

}  // namespace
}  // namespace tavlo::testing

namespace tavlo::testing {
namespace {

TEST(SceneCrownSkill, TheButtonOffersTheEnemyPiecesAndATapOnOneRestartsItsCooldown) {
  MatchWorld w(InputContent(), "input");
  SceneInput in(w);
  ASSERT_TRUE(w.StepUntilPlaying());
  Item crown;
  crown.Id = "storm_crown";
  crown.Skill = Skill::ForceCooldown;
  crown.TargetSelection = TargetSelection::OnePiece;
  crown.TargetFaction = TargetFaction::Ennemy;
  crown.Cooldown = 8;
  SkillController* skill = SkillController::Instance();
  ASSERT_NE(skill, nullptr);
  skill->SetPlayer(w.flow().LocalPlayer(), &crown);
  w.runner.Step();
  PieceBase* knight = in.On(0, 5);
  ASSERT_NE(knight, nullptr);
  EXPECT_FALSE(knight->TakesTaps());  // the opponent's pieces let taps through
  const ui::Canvas* ui = w.scene.FindNode("MainCanvas")->GetComponent<ui::Canvas>();
  w.runner.Tap(ui->NodeToScreen(*w.scene.FindNode("SkillButton")).Apply({0, 0}));
  w.runner.Step();
  EXPECT_TRUE(knight->TakesTaps());
  in.Tap(0, 5);
  EXPECT_GT(knight->CooldownTimer(), knight->Cooldown() - 0.1f);  // restarted a tap ago
  EXPECT_FALSE(knight->TakesTaps());
  EXPECT_TRUE(skill->IsCoolingDown());
}

}  // namespace
}  // namespace tavlo::testing
