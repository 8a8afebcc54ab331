// A piece dies once: it leaves its cell at once, stops playing, and is destroyed or, for
// a white piece while the undo is still available, hidden on its cell.
#include <gtest/gtest.h>

#include "match_fixture.h"

namespace tavlo::testing {
namespace {

using P = PieceType;

TEST(PieceDeath, TheCellIsEmptiedAtOnceAndStaysEmpty) {
  for (bool undoAvailable : {false, true}) {
    MatchFixture f;
    auto& undo = f.scene.CreateNode("undo")->AddComponent<TestUndo>();
    undo.done = !undoAvailable;
    PieceBase* pawn = f.Place(P::Pawn, true, 3, 3);
    Handle<PieceBase> h(pawn);
    pawn->DestroyPiece();
    EXPECT_EQ(f.At(3, 3), nullptr);
    f.runner.StepSeconds(0.6);
    if (undoAvailable) {
      ASSERT_TRUE(h);  // hidden on its cell for the undo
      EXPECT_FALSE(pawn->node().activeSelf());
      EXPECT_EQ(pawn->node().parent(), &f.Cell(3, 3)->node());
      // Unselecting or stopping a hidden piece does not put it back.
      pawn->UnSelect(false);
      pawn->StopMovement();
      EXPECT_EQ(f.At(3, 3), nullptr);
    } else {
      EXPECT_FALSE(h);
    }
    f.runner.StepSeconds(8.0);  // two occupancy rescans
    EXPECT_EQ(f.At(3, 3), nullptr);
  }
}

TEST(PieceDeath, AnotherLivePieceOnTheCellBecomesItsOccupant) {
  MatchFixture f;
  PieceBase* tower = f.Place(P::Tower, true, 0, 0);
  PieceBase* pawn = f.Place(P::Pawn, true, 0, 3);
  f.Order(tower, 0, 3);  // lands on its own pawn: two pieces on one cell
  f.StepUntilStill(tower);
  ASSERT_EQ(f.At(0, 3), tower);
  tower->DestroyPiece();
  EXPECT_EQ(f.At(0, 3), pawn);
}

TEST(PieceDeath, ADyingPieceStopsTravellingAndTakesNoOrders) {
  MatchFixture f;
  PieceBase* tower = f.Place(P::Tower, true, 0, 0);
  f.Order(tower, 0, 7);
  f.runner.Step(5);
  tower->Select();
  Handle<Node> ghost(f.scene.CreateNode("ghost"));
  tower->SetGhost(ghost.Get());
  tower->DestroyPiece();
  EXPECT_FALSE(ghost);
  EXPECT_FALSE(tower->IsMoving());
  EXPECT_FALSE(tower->IsSelected());
  EXPECT_FALSE(f.Cell(0, 7)->IsTargeted());
  const Vec3 at = tower->node().WorldPosition();
  f.Order(tower, 0, 5);
  f.runner.Step(5);
  EXPECT_EQ(tower->node().WorldPosition(), at);
  EXPECT_FALSE(f.Cell(0, 5)->IsTargeted());
}

TEST(PieceDeath, LaterDeathCallsDoNothing) {
  MatchFixture f;
  f.scene.CreateNode("undo")->AddComponent<TestUndo>();  // keeps the dead white piece hidden
  // A hover trap without a limit acts in every frame a piece spends over its cell.
  f.AddTrap(0, 3, true, false, {{TrapActivationType::DestroyPiece, 0, ""}});
  PieceBase* tower = f.Place(P::Tower, true, 0, 0);
  PieceBase* bishop = f.Place(P::Bishop, true, 5, 5);
  bishop->SetStats(30.0f, 2.0f);  // slow: many frames over the cell
  f.Order(tower, 0, 6);
  f.runner.StepSeconds(2.0);
  EXPECT_EQ(f.white->removed, (std::vector<std::string>{"Tower0white"}));
  Handle<PieceBase> h(tower);
  ASSERT_TRUE(h);
  tower->DestroyPiece();
  tower->Die();
  tower->DieSingle();
  EXPECT_EQ(f.white->removed.size(), 1u);
  EXPECT_TRUE(h);
  f.runner.StepSeconds(1.0);
  EXPECT_TRUE(bishop->IsLive());
}

TEST(PieceDeath, DieSingleRemovesAtOnceAndRescansTheCell) {
  MatchFixture f;
  PieceBase* pawn = f.Place(P::Pawn, false, 2, 2);
  Handle<PieceBase> h(pawn);
  pawn->DieSingle();
  EXPECT_FALSE(h);
  EXPECT_EQ(f.At(2, 2), nullptr);
}

}  // namespace
}  // namespace tavlo::testing
