// Move orders that cannot be carried out: no such piece, off the board, no speed.
#include <gtest/gtest.h>

#include "match_fixture.h"

namespace tavlo::testing {
namespace {

using P = PieceType;

// The call count is compared with a value read just before the order, so whatever placing the
// tower adds to it does not matter.
TEST(MoveOrder, EveryOrderTellsTheUndoService) {
  MatchFixture f;
  auto& undo = f.scene.CreateNode("undo")->AddComponent<TestUndo>();
  PieceBase* tower = f.Place(P::Tower, true, 0, 0);
  const int before = undo.enableCalls;
  f.Order(tower, 0, 3);
  EXPECT_EQ(undo.enableCalls, before + 1);
}

// An id joins the piece type, a running number and the colour, so with Tower0white on the board
// the next white tower becomes Tower1white.
TEST(MoveOrder, AnOrderForAnUnknownIdWaitsUntilTheRoundResetDropsIt) {
  MatchFixture f;
  f.Place(P::Tower, true, 7, 7);  // Tower0white
  f.board->RpcMovePieceToCell(0, 3, "Tower1white", f.clock->logicTime);
  f.runner.Step(5);
  EXPECT_EQ(f.board->WaitingOrderCount(), 1u);
  f.board->Reset();
  EXPECT_EQ(f.board->WaitingOrderCount(), 0u);
  EXPECT_TRUE(f.runner.log().Contains("dropped the waiting move order for \"Tower1white\""));
  // A piece that later carries the id is not moved by the dropped order.
  PieceBase* late = f.Place(P::Tower, true, 5, 5);
  ASSERT_EQ(late->LogicId(), "Tower1white");
  // A travelling piece is no cell's occupant, so finding this one still on (5, 5) after a second
  // shows that it never set off for (0, 3).
  f.runner.Step(30);
  EXPECT_EQ(f.At(5, 5), late);
}

TEST(MoveOrder, AWaitingOrderMovesThePieceOnceItExists) {
  MatchFixture f;
  // From (0, 0) to (2, 2) is no knight's move: an order is carried out without asking the move
  // rules, which only decide what a player is offered.
  f.board->RpcMovePieceToCell(2, 2, "Knight0white", f.clock->logicTime);
  f.runner.Step(3);
  PieceBase* knight = f.Add(P::Knight, true, 0, 0);
  f.runner.Step(2);
  ASSERT_TRUE(f.StepUntilStill(knight));
  EXPECT_EQ(f.At(2, 2), knight);
  EXPECT_EQ(f.board->WaitingOrderCount(), 0u);
}

TEST(MoveOrder, OffBoardCellsAreRefusedWithAnError) {
  MatchFixture f;
  PieceBase* tower = f.Place(P::Tower, true, 0, 0);
  // Columns and rows run from 0 to 7, so these are one step past the right edge and one step under
  // the bottom row. The exact count of 2 below also shows that a refusal is logged once and not
  // again in later frames.
  f.Order(tower, 8, 0);
  f.Order(tower, 0, -1);
  f.runner.Step();
  EXPECT_EQ(f.runner.log().Count(LogLevel::Error), 2);
  EXPECT_TRUE(f.runner.log().Contains(LogLevel::Error, "(8, 0) lies off the board"));
  EXPECT_EQ(f.At(0, 0), tower);
  EXPECT_FALSE(tower->IsMoving());
}

TEST(MoveOrder, ANonPositiveSpeedDropsTheOrderWithAnError) {
  // Travel time is distance over speed, so 0 would give an endless move and -50 a negative time.
  // Both have to be refused before the target cell is reserved, or (0, 3) would stay marked with
  // nobody coming.
  for (float speed : {0.0f, -50.0f}) {
    MatchFixture f;
    PieceBase* tower = f.Place(P::Tower, true, 0, 0);
    tower->SetStats(speed, 2.0f);
    f.Order(tower, 0, 3);
    f.runner.Step(10);
    EXPECT_TRUE(f.runner.log().Contains(LogLevel::Error, "is not above 0"));
    EXPECT_FALSE(tower->IsMoving());
    EXPECT_EQ(f.At(0, 0), tower);
    EXPECT_FALSE(f.Cell(0, 3)->IsTargeted());
  }
  MatchFixture f;  // placement at a replacement speed of 0
  PieceBase* pawn = f.Add(P::Pawn, true, 1, 1);
  // The speed is zeroed between Add and Settle so that it is in force while Settle runs the
  // placement.
  f.clock->replacementSpeed = 0.0f;
  f.Settle();
  EXPECT_FALSE(pawn->IsMoving());
  EXPECT_TRUE(f.runner.log().Contains(LogLevel::Error, "is not above 0"));
}

TEST(MoveOrder, ATinyDistanceEndsTheMoveInsteadOfStartingOneThatNeverEnds) {
  MatchFixture f;
  PieceBase* tower = f.Place(P::Tower, true, 0, 0);
  // The offset is measured from the centre of the tower's own cell. No frame is stepped after the
  // order, so the move must end inside the order call itself.
  tower->node().localPosition = {1e-6f, 0.0f, 0.0f};
  f.Order(tower, 0, 0);
  EXPECT_FALSE(tower->IsMoving());
  EXPECT_EQ(f.At(0, 0), tower);
}

TEST(MoveOrder, TheLevelsTrapsAreLaidAndOffBoardOnesSkippedWithAnError) {
  Scene scene;
  Runner runner(scene);
  scene.templates().Register("cell", [](Scene& s, Node* parent) {
    Node* n = s.CreateNode("cell", parent);
    n->AddComponent<BoardCell>();
    return n;
  });
  scene.templates().Register("Trap", [](Scene& s, Node* parent) {
    Node* n = s.CreateNode("trap", parent);
    n->AddComponent<Trap>();
    return n;
  });
  TrapTemplate pit;
  pit.Name = "pit";
  pit._activateOnHover = true;
  pit._maxActivation = 2;
  pit._activations = {{TrapActivationType::ModifySpeed, 0.5f, ""}};
  LevelData level;
  level.Name = "level_1";
  // One good entry, one a column past the right edge, and one on a real cell without a record. The
  // bad two must not keep Init from finishing.
  level.Traps = {{2, 3, &pit}, {8, 1, &pit}, {1, 1, nullptr}};
  Node* b = scene.CreateNode("board");
  b->rect.size = {800.0f, 800.0f};
  auto& board = b->AddComponent<Board>();
  board._boardCellTemplate = "cell";
  board.level = &level;
  board.Init(false);
  ASSERT_TRUE(board.IsInit());
  ASSERT_TRUE(board.Cell(2, 3)->Trap);
  EXPECT_EQ(board.Cell(2, 3)->Trap->node().parent(), &board.Cell(2, 3)->node());
  EXPECT_EQ(board.Cell(2, 3)->Trap->node().localPosition, Vec3{});
  EXPECT_TRUE(Board::CellHasHoverTrap(board.Cell(2, 3)));
  EXPECT_EQ(board.Cell(2, 3)->Trap->_maxActivation, 2);
  EXPECT_FALSE(board.Cell(1, 1)->Trap);
  EXPECT_TRUE(runner.log().Contains(LogLevel::Error, "\"pit\" at (8, 1) lies off the board"));
  EXPECT_TRUE(runner.log().Contains(LogLevel::Error, "at (1, 1) has no trap record"));
}

TEST(MoveOrder, ResetClearsOccupancyReservationsAndTheCache) {
  MatchFixture f;
  PieceBase* tower = f.Place(P::Tower, true, 0, 0);
  f.Order(tower, 0, 5);
  // One frame puts the tower under way, so Reset meets a reserved target and a piece that stands
  // on no cell.
  f.runner.Step();
  ASSERT_TRUE(f.Cell(0, 5)->IsTargeted());
  f.board->Reset();
  EXPECT_FALSE(f.Cell(0, 5)->IsTargeted());
  for (BoardCell* c : f.board->BoardCells()) EXPECT_EQ(c->OccupyingPiece(), nullptr);
}

}  // namespace
}  // namespace tavlo::testing
