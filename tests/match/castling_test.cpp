// Castling: offered while the unmoved king is selected, done by a tap on the tower,
// withdrawn and checked again when the board changes.
#include <gtest/gtest.h>

#include "match_fixture.h"

namespace tavlo::testing {
namespace {

using P = PieceType;

struct CastlingBoard : MatchFixture {
  PieceBase* king = nullptr;
  PieceBase* left = nullptr;
  PieceBase* right = nullptr;
  CastlingBoard() {
    king = Add(P::King, true, 4, 0);
    left = Add(P::Tower, true, 0, 0);
    right = Add(P::Tower, true, 7, 0);
    Settle();
  }
};

TEST(Castling, BothSidesOfferedShownAndDone) {
  for (bool kingSide : {true, false}) {
    CastlingBoard f;
    f.king->Select();
    const Coords listed = MatchFixture::ToCoords(f.king->PossibleMoves());
    // Neighbours first, then the castling cells as the row walk meets them.
    EXPECT_EQ(listed, (Coords{{5, 0}, {5, 1}, {4, 1}, {3, 1}, {3, 0}, {7, 0}, {0, 0}}));
    PieceBase* tower = kingSide ? f.right : f.left;
    EXPECT_TRUE(tower->OnCastlingTarget()->activeSelf());
    ASSERT_TRUE(tower->ActionOnNextClick());
    tower->ActionOnNextClick()(tower);
    f.runner.StepSeconds(2.0);
    EXPECT_EQ(f.At(kingSide ? 5 : 3, 0), tower);
    EXPECT_EQ(f.At(kingSide ? 6 : 2, 0), f.king);
    EXPECT_TRUE(f.king->HasMovedOnce());
  }
}

TEST(Castling, RefusedWhenBlockedOrTheKingOrTowerHasMoved) {
  {
    CastlingBoard f;
    f.Place(P::Bishop, true, 5, 0);
    EXPECT_EQ(MatchFixture::ToCoords(f.board->CheckCastling(f.Cell(4, 0), f.king)),
              (Coords{{0, 0}}));
  }
  {
    CastlingBoard f;
    f.king->SetHasMovedOnce(true);
    EXPECT_TRUE(f.board->CheckCastling(f.Cell(4, 0), f.king).empty());
  }
  {
    CastlingBoard f;
    f.right->SetHasMovedOnce(true);
    EXPECT_EQ(MatchFixture::ToCoords(f.board->CheckCastling(f.Cell(4, 0), f.king)),
              (Coords{{0, 0}}));
  }
  {
    MatchFixture f;  // a king off its home cell
    PieceBase* king = f.Add(P::King, true, 4, 1);
    f.Add(P::Tower, true, 7, 1);
    f.Settle();
    EXPECT_TRUE(f.board->CheckCastling(f.Cell(4, 1), king).empty());
  }
}

TEST(Castling, BlackCastlesOnItsOwnHomeRow) {
  MatchFixture f;
  PieceBase* king = f.Add(P::King, false, 4, 7);
  f.Add(P::Tower, false, 7, 7);
  f.Add(P::Tower, true, 0, 7);  // not black's tower
  f.Settle();
  EXPECT_EQ(MatchFixture::ToCoords(f.board->CheckCastling(f.Cell(4, 7), king)), (Coords{{7, 7}}));
}

TEST(Castling, ActionWithdrawnOnUnselectAndCheckedAgainOnTap) {
  CastlingBoard f;
  f.king->Select();
  ASSERT_TRUE(f.right->ActionOnNextClick());
  f.king->UnSelect(false);
  EXPECT_FALSE(f.right->ActionOnNextClick());
  EXPECT_FALSE(f.left->ActionOnNextClick());
  EXPECT_FALSE(f.right->OnCastlingTarget()->activeSelf());

  // Offered, then a piece steps in between: the tap is no longer a castling.
  f.king->Select();
  auto action = f.right->ActionOnNextClick();
  ASSERT_TRUE(action);
  f.Place(P::Knight, true, 6, 0);
  EXPECT_FALSE(f.board->CastlingAction(f.right));
  f.runner.StepSeconds(1.0);
  EXPECT_EQ(f.At(7, 0), f.right);
  EXPECT_EQ(f.At(4, 0), f.king);
  // The king, still selected, re-evaluated and no longer offers that side.
  EXPECT_FALSE(f.right->ActionOnNextClick());
  EXPECT_TRUE(f.left->ActionOnNextClick());
}

TEST(Castling, TargetColumnsOutsideANarrowBoardDoNothing) {
  int towerTo = 0, kingTo = 0;
  EXPECT_TRUE(grid::CastlingTargets(8, 7, towerTo, kingTo));
  EXPECT_EQ(towerTo, 5);
  EXPECT_EQ(kingTo, 6);
  EXPECT_TRUE(grid::CastlingTargets(8, 0, towerTo, kingTo));
  EXPECT_EQ(towerTo, 3);
  EXPECT_EQ(kingTo, 2);
  EXPECT_FALSE(grid::CastlingTargets(8, 3, towerTo, kingTo));
  EXPECT_FALSE(grid::CastlingTargets(6, 5, towerTo, kingTo));  // king would go to column 6
}

}  // namespace
}  // namespace tavlo::testing
