// The timing x-ray in the real game scene: what it shows a selected piece's cells is what
// then happens, and its warnings on small positions worked by hand.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/ui/canvas.h"
#include "match/rules/board.h"
#include "match/rules/board_cell.h"
#include "match/view/view_settings.h"
#include "match/view/xray_view.h"
#include "scenes/match_world.h"

namespace tavlo::testing {
namespace {

using P = PieceType;

class Pointer {
 public:
  explicit Pointer(MatchWorld& w) : w_(w) {
    canvas_ = w.scene.FindNode("MainCanvas")->GetComponent<ui::Canvas>();
    board_ = w.scene.FindObjectOfType<Board>();
  }
  void Tap(int x, int y) {
    w_.runner.Tap(canvas_->WorldToScreen(canvas_->NodeWorldPosition(board_->Cell(x, y)->node())));
    w_.runner.Step();
  }

 private:
  MatchWorld& w_;
  ui::Canvas* canvas_;
  Board* board_;
};

XRayView* XRay(MatchWorld& w) {
  return w.scene.FindObjectOfType<XRayView>();
}

// Every kind, several speeds and distances: the time on the cell is the time the piece
// then takes, within one frame.
TEST(TimingXrayScene, TheTimeOnACellIsTheTimeThePieceThenTakes) {
  struct Case {
    const char* id;
    int toX, toY;
    float speed;
  };
  const Case cases[] = {
      {"Tower0white", 0, 5, 250.0f},  {"Tower0white", 0, 1, 900.0f}, {"Bishop0white", 5, 3, 400.0f},
      {"Knight0white", 2, 2, 150.0f}, {"Queen0white", 3, 4, 700.0f}, {"Queen0white", 6, 3, 333.0f},
      {"Pawn0white", 5, 3, 100.0f},   {"King0white", 4, 1, 90.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " at " + std::to_string(c.speed));
    auto content = MakeTestContent();
    AddLevel(*content, "timing", GameObjective::TakeKing,
             {{P::Tower, 0, 0, true},
              {P::Knight, 1, 0, true},
              {P::Bishop, 2, 0, true},
              {P::Queen, 3, 0, true},
              {P::King, 4, 0, true},
              {P::Pawn, 5, 1, true},
              {P::King, 7, 7, false}});
    MatchWorld w(content, "timing");
    Pointer in(w);
    ASSERT_TRUE(w.StepUntilPlaying());
    PieceBase* piece = w.Piece(c.id);
    ASSERT_NE(piece, nullptr);
    piece->SetStats(c.speed, 1.0f);
    const BoardCell* from = w.scene.FindObjectOfType<Board>()->GetPiecePosition(piece);
    in.Tap(from->x, from->y);
    ASSERT_TRUE(piece->IsSelected());
    w.runner.Step();
    const xray::CellTiming* shown = XRay(w)->Current().Find(c.toX, c.toY);
    ASSERT_NE(shown, nullptr);
    char label[16];
    std::snprintf(label, sizeof label, "%.1f s", static_cast<double>(shown->seconds));
    EXPECT_EQ(XRay(w)->LabelAt(c.toX, c.toY), label);
    const double dt = w.runner.frameSeconds();
    // The order's start on the match clock, as the board stamps it.
    double start = -1.0;
    w.scene.FindObjectOfType<Board>()->OnMoveOrder.Add(
        w.flow(), [&](int, int, const std::string& id, double at) {
          if (id == c.id) start = at;
        });
    in.Tap(c.toX, c.toY);
    ASSERT_TRUE(w.StepUntil([&] { return piece->IsMoving(); }, 0.2));
    ASSERT_TRUE(w.StepUntil([&] { return !piece->IsMoving(); }, 10.0));
    ASSERT_GE(start, 0.0);
    // It lands in the first frame at or past its time.
    const double took = w.flow().LogicScaledTime() - start;
    EXPECT_GE(took, shown->seconds - 1e-4);
    EXPECT_LE(took, shown->seconds + dt + 1e-4);
  }
}

// Three small positions worked by hand. White: a tower on (0,0) at three cells a second
// resting 1 s after each move, so it is on (0,3) after 1 s and may leave at 2 s.
TEST(TimingXrayScene, EnemyFirstAndThreatMarksOnPositionsWorkedByHand) {
  struct Case {
    const char* what;
    Placement enemy;
    float enemySpeed;
    bool first, threat;
  };
  const Case cases[] = {
      // 6 cells at ten a second: there in 0.6 s, before the tower's 1 s.
      {"a fast black tower along row 3", {P::Tower, 6, 3, false}, 1000.0f, true, false},
      // 7 cells at 5 a second: 1.4 s, after the tower lands, before it may leave.
      {"a slower black tower along row 3", {P::Tower, 7, 3, false}, 500.0f, false, true},
      // A knight jump of sqrt 5 cells at one a second: 2.24 s, after the tower has gone.
      {"a slow black knight", {P::Knight, 2, 4, false}, 100.0f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto content = MakeTestContent();
    LevelData& level =
        AddLevel(*content, "marks", GameObjective::TakeKing,
                 {{P::Tower, 0, 0, true}, {P::King, 4, 0, true}, {P::King, 7, 7, false}, c.enemy});
    level.Parameters.back().Speed = c.enemySpeed;
    MatchWorld w(content, "marks");
    Pointer in(w);
    ASSERT_TRUE(w.StepUntilPlaying());
    PieceBase* tower = w.Piece("Tower0white");
    tower->SetStats(300.0f, 1.0f);
    in.Tap(0, 0);
    w.runner.Step();
    const xray::CellTiming* cell = XRay(w)->Current().Find(0, 3);
    ASSERT_NE(cell, nullptr);
    EXPECT_NEAR(cell->seconds, 1.0f, 1e-3f);
    EXPECT_EQ(cell->enemyFirst, c.first);
    EXPECT_EQ(cell->threatened, c.threat);
    // A cell no enemy can reach carries neither mark.
    const xray::CellTiming* quiet = XRay(w)->Current().Find(0, 1);
    ASSERT_NE(quiet, nullptr);
    EXPECT_FALSE(quiet->enemyFirst || quiet->threatened);
  }
}

TEST(TimingXrayScene, SwitchedOffInTheSettingsItShowsNothing) {
  for (int on : {1, 0}) {
    SCOPED_TRACE(on);
    auto content = MakeTestContent();
    AddLevel(*content, "off", GameObjective::TakeKing,
             {{P::Tower, 0, 0, true}, {P::King, 4, 0, true}, {P::King, 7, 7, false}});
    MatchWorld w(content, "off");
    // Read when the match view starts, which is after the scene has been built.
    ASSERT_TRUE(w.store.SetInt(view_settings::kTimingXray, on).ok());
    Pointer in(w);
    ASSERT_TRUE(w.StepUntilPlaying());
    in.Tap(0, 0);
    w.runner.Step();
    EXPECT_EQ(XRay(w)->Current().count > 0, on == 1);
    EXPECT_EQ(XRay(w)->LabelAt(0, 3).empty(), on == 0);
  }
}

}  // namespace
}  // namespace tavlo::testing
