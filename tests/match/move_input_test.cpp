// Move input through injected pointer events: taps, drags and drops, castling, the
// Commander allowance, and the cases where input must give no order.
#include <gtest/gtest.h>

#include "input_world.h"

namespace tavlo::testing {
namespace {

using P = PieceType;

TEST(MoveInput, TapPieceThenHighlightedCellMoves) {
  InputWorld w;
  PieceBase* pawn = w.PlacePiece(P::Pawn, true, 1, 1);
  w.TapCell(1, 1);
  ASSERT_TRUE(pawn->IsSelected());
  EXPECT_EQ(w.Sounds(pawn).Count("select"), 1);
  w.TapCell(1, 3);
  EXPECT_FALSE(pawn->IsSelected());
  ASSERT_TRUE(w.StepUntilStill(pawn));
  EXPECT_EQ(w.At(1, 3), pawn);
  EXPECT_EQ(w.Cell(1, 2)->OnBoardCellClick.Count(), 0u);  // no listener left behind
}

TEST(MoveInput, TapOnAnEnemyOnADestinationCaptures) {
  InputWorld w;
  PieceBase* tower = w.AddPiece(P::Tower, true, 0, 0);
  PieceBase* enemy = w.AddPiece(P::Knight, false, 0, 4);
  w.Settle();
  w.TapCell(0, 0);
  w.TapCell(0, 4);  // the enemy lets the tap through to its cell
  ASSERT_TRUE(w.StepUntilStill(tower));
  EXPECT_EQ(w.At(0, 4), tower);
  EXPECT_TRUE(enemy->IsDying());
}

TEST(MoveInput, DropNearAHighlightedCellMovesAndFarOrOnTheStartCellDoesNot) {
  struct Case {
    const char* what;
    int x, y;
    Vec2 offset;  // world units from that cell's centre
    bool snaps, moves;
    bool staysSelected = true;  // when it does not move
  };
  // The pawn on (1,1) may go to (1,2) and (1,3).
  const Case cases[] = {
      {"5 units from a destination", 1, 3, {3, 4}, true, true},
      {"8 units: the edge of the snap", 1, 2, {8, 0}, true, true},
      {"9 units from every highlighted cell", 1, 2, {9, 0}, false, false},
      {"on the start cell: put back, let go", 1, 1, {2, 1}, true, false, false},
      {"far off the board", 1, 1, {0, -200}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InputWorld w;
    PieceBase* pawn = w.PlacePiece(P::Pawn, true, 1, 1);
    w.DragAndHold(1, 1, w.CellScreen(c.x, c.y, c.offset));
    GhostDrag* ghost = w.Ghost(pawn);
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(pawn->IsSelected());  // a drag selects as a tap would
    EXPECT_EQ(ghost->SnappedCell() != nullptr, c.snaps);
    w.runner.PointerUp(w.CellScreen(c.x, c.y, c.offset));
    w.runner.Step();
    EXPECT_EQ(pawn->Ghost(), nullptr);
    w.StepUntilStill(pawn);
    if (c.moves) {
      EXPECT_EQ(w.At(c.x, c.y), pawn);
    } else {
      EXPECT_EQ(w.At(1, 1), pawn);
      EXPECT_EQ(pawn->IsSelected(), c.staysSelected);  // no order given
    }
  }
}

TEST(MoveInput, AnUnsnappedGhostFloatsAboveThePointer) {
  InputWorld w;
  PieceBase* pawn = w.PlacePiece(P::Pawn, true, 1, 1);
  const Vec2 at = w.CellScreen(4, 4, {3, 3});
  w.DragAndHold(1, 1, at);
  GhostDrag* ghost = w.Ghost(pawn);
  ASSERT_NE(ghost, nullptr);
  EXPECT_EQ(ghost->SnappedCell(), nullptr);
  EXPECT_EQ(ghost->_icon->localPosition.y, 50.0f);
  const Vec2 world = w.canvas->ScreenToWorld(at);
  EXPECT_NEAR(ghost->LastPosition().x, world.x, 1e-3);
  EXPECT_NEAR(ghost->LastPosition().y, world.y, 1e-3);
  // Over a destination it sits on the cell, centred.
  w.runner.PointerMove(w.CellScreen(1, 2, {1, 1}));
  w.runner.Step();
  EXPECT_EQ(ghost->SnappedCell(), w.Cell(1, 2));
  EXPECT_EQ(ghost->node().localPosition, w.Cell(1, 2)->node().localPosition);
  EXPECT_EQ(ghost->_icon->localPosition.y, 0.0f);
  w.runner.PointerUp(w.CellScreen(1, 2, {1, 1}));
  w.runner.Step();
}

TEST(MoveInput, DraggingTheKingOntoTheOfferedTowerCastles) {
  InputWorld w;
  PieceBase* king = w.AddPiece(P::King, true, 4, 0);
  PieceBase* tower = w.AddPiece(P::Tower, true, 7, 0);
  w.Settle();
  w.DragTo(4, 0, w.CellScreen(7, 0, {2, -2}));
  w.StepUntilStill(king);
  w.StepUntilStill(tower);
  EXPECT_EQ(w.At(6, 0), king);
  EXPECT_EQ(w.At(5, 0), tower);
}

TEST(MoveInput, TapOnASelectedPieceUnselectsItUnlessItIsTravelling) {
  InputWorld w;
  PieceBase* tower = w.PlacePiece(P::Tower, true, 0, 0);
  w.TapCell(0, 0);
  ASSERT_TRUE(tower->IsSelected());
  w.TapCell(0, 0);
  EXPECT_FALSE(tower->IsSelected());
  EXPECT_EQ(w.Cell(0, 5)->OnBoardCellClick.Count(), 0u);
  // Selected, then moved by something other than the input (the undo does this).
  w.TapCell(0, 0);
  w.Order(tower, 0, 7);
  w.runner.Step(3);
  ASSERT_TRUE(tower->IsMoving());
  ASSERT_TRUE(tower->IsSelected());
  w.runner.Tap(w.canvas->WorldToScreen(w.canvas->NodeWorldPosition(tower->node())));
  w.runner.Step();
  EXPECT_TRUE(tower->IsSelected());
  EXPECT_TRUE(tower->IsMoving());
}

TEST(MoveInput, ACoolingPieceRefusesUntilTheCommanderAllowsOneQueuedOrder) {
  InputWorld w;
  Item crown;
  crown.Skill = Skill::Commander;
  crown.Value = 0.5f;
  w.white->crown = &crown;
  w.skill->SetPlayer(w.white, &crown);
  PieceBase* tower = w.PlacePiece(P::Tower, true, 0, 0);
  tower->SetStats(300, 4);
  w.TapCell(0, 0);
  w.TapCell(0, 1);
  ASSERT_TRUE(w.StepUntilStill(tower));
  w.runner.Step();
  ASSERT_TRUE(tower->IsCoolingDown());
  EXPECT_EQ(tower->CommanderGaugeFill(), 0.5f);
  // More than half of the 4 s left: refused with a sound, nothing queued.
  w.TapCell(0, 1);
  ASSERT_TRUE(tower->IsSelected());
  w.TapCell(0, 5);
  EXPECT_EQ(w.Sounds(tower).Count("refuse"), 1);
  EXPECT_EQ(tower->QueuedMove(), nullptr);
  // Under 2 s left: one order is queued and shown; a second tap is ignored.
  w.runner.StepUntil([&] { return tower->CooldownTimer() < 1.9f; }, 200);
  w.TapCell(0, 5);
  EXPECT_EQ(tower->QueuedMove(), w.Cell(0, 5));
  EXPECT_TRUE(w.Cell(0, 5)->_commanderQueue->activeSelf());
  w.TapCell(0, 6);
  EXPECT_EQ(tower->QueuedMove(), w.Cell(0, 5));
  EXPECT_TRUE(tower->IsSelected());
  // The moment the cooldown ends the piece sets off.
  w.runner.StepUntil([&] { return !tower->IsCoolingDown(); }, 200);
  w.runner.Step();
  EXPECT_TRUE(tower->IsMoving());
  EXPECT_EQ(tower->DestinationCell(), w.Cell(0, 5));
  EXPECT_FALSE(w.Cell(0, 5)->_commanderQueue->activeSelf());
}

TEST(MoveInput, AQueuedOrderThatBecameIllegalIsDroppedAndResetEmptiesTheQueue) {
  InputWorld w;
  Item crown;
  crown.Skill = Skill::Commander;
  crown.Value = 1.0f;
  w.white->crown = &crown;
  w.skill->SetPlayer(w.white, &crown);
  PieceBase* tower = w.PlacePiece(P::Tower, true, 0, 0);
  w.TapCell(0, 0);
  w.TapCell(0, 1);
  ASSERT_TRUE(w.StepUntilStill(tower));
  w.TapCell(0, 1);
  w.TapCell(0, 5);
  ASSERT_EQ(tower->QueuedMove(), w.Cell(0, 5));
  // A piece of its own side now blocks the line.
  w.Place(P::Pawn, true, 0, 3);
  w.runner.StepUntil([&] { return !tower->IsCoolingDown(); }, 200);
  w.runner.Step(2);
  EXPECT_FALSE(tower->IsMoving());
  EXPECT_EQ(w.At(0, 1), tower);
  EXPECT_FALSE(w.Cell(0, 5)->_commanderQueue->activeSelf());

  // A queued order does not survive a reset (a round end, an undo).
  tower->CmdStartCooldown();
  if (!tower->IsSelected()) w.TapCell(0, 1);
  w.TapCell(0, 2);
  ASSERT_EQ(tower->QueuedMove(), w.Cell(0, 2));
  tower->Reset();
  EXPECT_EQ(tower->QueuedMove(), nullptr);
  EXPECT_FALSE(w.Cell(0, 2)->_commanderQueue->activeSelf());
  w.runner.StepSeconds(3);
  EXPECT_EQ(w.At(0, 1), tower);
}

TEST(MoveInput, TheCommanderGaugeReadsItsOwnSidesCrown) {
  InputWorld w;
  Item mine, theirs;
  mine.Skill = theirs.Skill = Skill::Commander;
  mine.Value = 0.5f;
  theirs.Value = 0.25f;
  w.white->crown = &mine;
  w.black->crown = &theirs;
  w.skill->SetPlayer(w.white, &mine);
  PieceBase* white = w.AddPiece(P::Tower, true, 0, 0);
  PieceBase* black = w.AddPiece(P::Tower, false, 7, 7);
  w.Settle();
  white->CmdStartCooldown();
  black->CmdStartCooldown();
  w.runner.Step();
  EXPECT_EQ(white->CommanderGaugeFill(), 0.5f);
  EXPECT_EQ(black->CommanderGaugeFill(), 0.25f);
  EXPECT_TRUE(black->_commanderSkill->activeSelf());
}

TEST(MoveInput, NoTapReachesAPieceThatIsUnselectedDeadOrDestroyed) {
  InputWorld w;
  PieceBase* tower = w.PlacePiece(P::Tower, true, 0, 0);
  // Unselected by a second tap: its old destinations are deaf to it.
  w.TapCell(0, 0);
  w.TapCell(0, 0);
  w.TapCell(0, 4);
  w.runner.Step(3);
  EXPECT_FALSE(tower->IsMoving());
  // Selected, then killed: a tap on a former destination orders nothing.
  w.TapCell(0, 0);
  ASSERT_GT(w.Cell(0, 4)->OnBoardCellClick.Count(), 0u);
  tower->DestroyPiece();
  EXPECT_EQ(w.Cell(0, 4)->OnBoardCellClick.Count(), 0u);
  w.TapCell(0, 4);
  w.runner.StepSeconds(1);  // past the death routine: the object is gone
  w.TapCell(0, 4);
  EXPECT_EQ(w.At(0, 4), nullptr);
  EXPECT_FALSE(w.runner.log().Contains(LogLevel::Error, ""));
}

TEST(MoveInput, ADragHoldsOneListenerPerCellAndLeavesThePiecesListAlone) {
  InputWorld w;
  PieceBase* pawn = w.PlacePiece(P::Pawn, true, 1, 1);
  w.DragAndHold(1, 1, w.CellScreen(1, 2, {1, 0}));
  w.runner.Step(10);
  for (BoardCell* c : pawn->PossibleMoves()) EXPECT_EQ(c->OnBoardCellClick.Count(), 1u);
  // The ghost adds the origin to its own copy, never to the piece's list.
  EXPECT_EQ(MatchFixture::ToCoords(pawn->PossibleMoves()), (Coords{{1, 2}, {1, 3}}));
  w.runner.PointerUp(w.CellScreen(1, 2, {1, 0}));
  w.runner.Step();
}

TEST(MoveInput, NoOrderFromADropWhilePausedOrDuringATargetChoice) {
  {
    // The round ended while the finger was down.
    InputWorld w;
    PieceBase* pawn = w.PlacePiece(P::Pawn, true, 1, 1);
    w.DragAndHold(1, 1, w.CellScreen(1, 3));
    w.clock->paused = true;
    w.runner.PointerUp(w.CellScreen(1, 3));
    w.runner.Step(10);
    EXPECT_EQ(pawn->Ghost(), nullptr);
    EXPECT_EQ(w.At(1, 1), pawn);
  }
  {
    // A skill waits for its target: the dragged piece is the target, not selected.
    InputWorld w;
    Item crown;
    crown.Skill = Skill::CancelCooldown;
    crown.TargetSelection = TargetSelection::OnePiece;
    crown.TargetFaction = TargetFaction::Ally;
    crown.Cooldown = 10;
    w.skill->SetPlayer(w.white, &crown);
    PieceBase* pawn = w.PlacePiece(P::Pawn, true, 1, 1);
    w.skill->OnClick();
    w.DragTo(1, 1, w.CellScreen(1, 3));
    w.runner.Step(10);
    EXPECT_EQ(w.At(1, 1), pawn);
    EXPECT_FALSE(pawn->IsSelected());
    EXPECT_TRUE(w.skill->IsCoolingDown());  // the drag chose the target
  }
}

TEST(MoveInput, ALostReleaseCountsAsAReleaseWhereThePointerWas) {
  InputWorld w;
  PieceBase* pawn = w.PlacePiece(P::Pawn, true, 1, 1);
  w.DragAndHold(1, 1, w.CellScreen(1, 3));
  w.runner.PointerCancel(w.CellScreen(1, 3));
  w.runner.Step();
  EXPECT_EQ(pawn->Ghost(), nullptr);
  ASSERT_TRUE(w.StepUntilStill(pawn));
  EXPECT_EQ(w.At(1, 3), pawn);
}

TEST(MoveInput, ABlackPieceObeysNoInputAndACoolingPieceWithoutCommanderIsNotDragged) {
  InputWorld w;
  PieceBase* black = w.AddPiece(P::Tower, false, 0, 7);
  PieceBase* white = w.AddPiece(P::Tower, true, 7, 0);
  w.Settle();
  w.TapCell(0, 7);
  EXPECT_FALSE(black->IsSelected());
  black->Select();  // even selected by other means, its destinations give no order
  w.TapCell(0, 4);
  w.runner.Step(3);
  EXPECT_FALSE(black->IsMoving());
  white->CmdStartCooldown();
  w.DragAndHold(7, 0, w.CellScreen(7, 4));
  EXPECT_EQ(white->Ghost(), nullptr);
  w.runner.PointerUp(w.CellScreen(7, 4));
  w.runner.Step(3);
  EXPECT_FALSE(white->IsMoving());
}

}  // namespace
}  // namespace tavlo::testing
