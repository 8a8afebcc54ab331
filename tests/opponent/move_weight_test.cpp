// Move weights on small positions, worked out by hand from the scoring rules: material,
// the safety of origin and destination, the pawn push, the king's caution, traps and the
// halved best follow-up from the destination.
#include <gtest/gtest.h>

#include "opponent/opponent_board.h"

namespace tavlo::testing {
namespace {

constexpr bool kWhite = true;
constexpr bool kBlack = false;

TEST(MoveWeight, AttackedTowerTakingAnUndefendedQueen) {
  OpponentBoard b;
  PieceBase* tower = b.Put(PieceType::Tower, kBlack, 0, 7);
  b.Put(PieceType::Queen, kWhite, 0, 3);
  b.Settle();
  // Attacked by the queen: +50 for leaving. The capture adds 90; from (0, 3) every cell
  // the tower could go on to is one the queen reaches today, so the follow-up is -25.
  EXPECT_FLOAT_EQ(b.WeightOf(tower, 0, 3), 115.0f);
  // Away to a cell the queen does not reach; the follow-ups are no better than 0.
  EXPECT_FLOAT_EQ(b.WeightOf(tower, 1, 7), 50.0f);
  // Away, but into the queen's line: the gain is cancelled and nothing is looked ahead.
  EXPECT_FLOAT_EQ(b.WeightOf(tower, 0, 6), 0.0f);
  EXPECT_FLOAT_EQ(b.WeightOf(tower, 4, 7), 0.0f);
}

// A knight takes a queen that a pawn defends. In the look-ahead the knight stands on the
// queen's cell, which the pawn reaches: half of 10 x 3 comes back unless another black
// piece also reaches that cell, when only half of 10 x (3 - 1) does. The scored move
// itself must not count as that other piece.
TEST(MoveWeight, LookAheadLeavesTheScoredMoveOutOfTheOpponentsList) {
  struct Case {
    const char* name;
    bool secondKnight;
    float expected;
  };
  for (const Case& c : {Case{"alone", false, 45.0f}, Case{"second knight", true, 40.0f}}) {
    SCOPED_TRACE(c.name);
    OpponentBoard b;
    PieceBase* knight = b.Put(PieceType::Knight, kBlack, 4, 7);
    if (c.secondKnight) b.Put(PieceType::Knight, kBlack, 1, 6);
    b.Put(PieceType::Queen, kWhite, 3, 5);
    b.Put(PieceType::Pawn, kWhite, 2, 4);
    b.Settle();
    // 90 for the queen, -30 for landing where the pawn reaches, -30 once more for the
    // capture under attack: 30, plus the follow-up.
    EXPECT_FLOAT_EQ(b.WeightOf(knight, 3, 5), c.expected);
  }
}

TEST(MoveWeight, PawnPushAndKingCaution) {
  OpponentBoard b;
  PieceBase* pawn = b.Put(PieceType::Pawn, kBlack, 3, 6, /*hasMoved=*/false);
  PieceBase* king = b.Put(PieceType::King, kBlack, 7, 7);
  b.Put(PieceType::Knight, kWhite, 1, 3);  // reaches (3, 4), not (3, 5) or (3, 3)
  b.Put(PieceType::Tower, kWhite, 6, 0);   // reaches column 6
  b.Settle();
  // Onto the knight's cell: -10, and the push still earns +2 because the move itself is
  // in the opponent's list.
  EXPECT_FLOAT_EQ(b.WeightOf(pawn, 3, 4), -8.0f);
  // One step: +2, then the best follow-up (3, 3) at half of +2.
  EXPECT_FLOAT_EQ(b.WeightOf(pawn, 3, 5), 3.0f);
  // A king move costs 1, or 999 onto a cell the human reaches.
  EXPECT_FLOAT_EQ(b.WeightOf(king, 7, 6), -1.0f);
  EXPECT_FLOAT_EQ(b.WeightOf(king, 6, 7), -999.0f - 1000.0f);
}

}  // namespace
}  // namespace tavlo::testing
