// The objective's pull on the opponent's moves: nearer the target, a threat on it, the
// king's place, and the move that ends the round, by objective.
#include "opponent/objective_pull.h"

#include <gtest/gtest.h>

#include "match/rules/board.h"
#include "opponent/opponent_board.h"

namespace tavlo::testing {
namespace {

constexpr bool kWhite = true;
constexpr bool kBlack = false;

Move MoveOf(OpponentBoard& b, PieceBase* p, int x, int y) {
  return {p, b.board->GetPiecePosition(p), b.board->Cell(x, y), 0.0f};
}

TEST(ObjectivePull, ApproachAndThreatByObjective) {
  struct Case {
    const char* name;
    GameObjective objective;
    bool black;  // whose moves are scored
    float approach, threat, kingMove;
  };
  // A black tower at (7, 7) and king at (0, 7); white king at (4, 0), white pawn at (7, 3).
  // Tower to (7, 5): two cells nearer the king (Chebyshev 7 -> 5), no threat. Tower to
  // (4, 7): no nearer (Chebyshev 7 both), but on the king's file it threatens it (+6).
  // King to (1, 6): one
  // cell nearer the white pieces, which only Destruction counts.
  const Case cases[] = {
      {"take the king", GameObjective::TakeKing, true, 2 * 2.0f, 2 * 6.0f, 0.0f},
      {"survival, black attacks", GameObjective::Survival, true, 2 * 2.0f, 2 * 6.0f, 0.0f},
      {"survival, white only lasts", GameObjective::Survival, false, 0.0f, 0.0f, 0.0f},
      {"tutorial", GameObjective::Tutorial, true, 0.0f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpponentBoard b;
    PieceBase* tower = b.Put(PieceType::Tower, kBlack, 7, 7);
    PieceBase* king = b.Put(PieceType::King, kBlack, 0, 7);
    b.Put(PieceType::King, kWhite, 4, 0);
    b.Put(PieceType::Pawn, kWhite, 7, 3);
    b.Settle();
    const ObjectivePull pull(*b.board, c.objective, !c.black, 2.0f);
    if (!c.black) {
      EXPECT_FALSE(pull.HasTargets());
      continue;
    }
    EXPECT_FLOAT_EQ(pull.Bonus(MoveOf(b, tower, 7, 5)), c.approach);
    EXPECT_FLOAT_EQ(pull.Bonus(MoveOf(b, tower, 4, 7)), c.threat);
    EXPECT_FLOAT_EQ(pull.Bonus(MoveOf(b, king, 1, 6)), c.kingMove);
  }
}

TEST(ObjectivePull, DestructionHuntsEveryPieceAndEndsOnTheLast) {
  OpponentBoard b;
  PieceBase* tower = b.Put(PieceType::Tower, kBlack, 7, 7);
  PieceBase* king = b.Put(PieceType::King, kBlack, 0, 7);
  b.Put(PieceType::King, kWhite, 4, 0);
  b.Put(PieceType::Pawn, kWhite, 7, 3);
  b.Settle();
  const ObjectivePull pull(*b.board, GameObjective::Destruction, false, 1.0f);
  // The nearest target of the tower is the pawn: (7, 5) is two cells nearer it and
  // threatens it down the file.
  EXPECT_FLOAT_EQ(pull.Bonus(MoveOf(b, tower, 7, 5)), 2.0f + ObjectivePull::kThreatCells);
  // Under Destruction the king hunts too.
  EXPECT_FLOAT_EQ(pull.Bonus(MoveOf(b, king, 1, 6)), 1.0f);
  // Two white pieces stand: taking one does not end the round.
  EXPECT_FALSE(pull.Finishes(MoveOf(b, tower, 7, 3)));
}

// The pull grows while nothing is taken, so a move it scores below zero would stay below
// zero: every piece must have a way on, whatever stands between it and the target.
TEST(ObjectivePull, NoPieceIsHeldBackByItsTarget) {
  struct Case {
    const char* name;
    PieceType type;
    int fromX, fromY, toX, toY;
    bool withTower;  // a black tower besides: the king keeps back
    bool kingHunts;  // LetKingHunt
    float bonus;     // at a pull of 2
  };
  // The white king stands at (4, 0), a white pawn at (7, 3).
  const Case cases[] = {
      // Next to the king a knight is three jumps from it; (3, 3) is two, (2, 1) attacks it.
      {"knight beside the king steps off", PieceType::Knight, 4, 1, 3, 3, false, false, 2 * 1.0f},
      {"knight counts jumps, not cells", PieceType::Knight, 4, 2, 2, 1, false, false,
       2 * (1.0f + ObjectivePull::kThreatCells)},
      {"a step away costs nothing", PieceType::Knight, 4, 1, 2, 2, false, false, 0.0f},
      // A pawn's step that gets it no nearer still brings it nearer becoming a queen.
      {"pawn marches on", PieceType::Pawn, 1, 3, 1, 2, false, false, 2 * 1.0f},
      {"king with pawns only joins the hunt", PieceType::King, 0, 7, 1, 6, false, false, 2 * 1.0f},
      {"king keeps back behind a tower", PieceType::King, 0, 7, 1, 6, true, false, 0.0f},
      {"king let loose", PieceType::King, 0, 7, 1, 6, true, true, 2 * 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpponentBoard b;
    PieceBase* piece = b.Put(c.type, kBlack, c.fromX, c.fromY);
    if (c.type != PieceType::King) b.Put(PieceType::King, kBlack, 7, 7);
    b.Put(PieceType::Pawn, kBlack, 6, 6);
    if (c.withTower) b.Put(PieceType::Tower, kBlack, 7, 6);
    b.Put(PieceType::King, kWhite, 4, 0);
    b.Put(PieceType::Pawn, kWhite, 7, 3);
    b.Settle();
    ObjectivePull pull(*b.board, GameObjective::TakeKing, false, 2.0f);
    if (c.kingHunts) pull.LetKingHunt();
    EXPECT_FLOAT_EQ(pull.Bonus(MoveOf(b, piece, c.toX, c.toY)), c.bonus);
  }
}

TEST(ObjectivePull, TakingTheKingFinishes) {
  OpponentBoard b;
  PieceBase* tower = b.Put(PieceType::Tower, kBlack, 4, 7);
  b.Put(PieceType::King, kBlack, 0, 7);
  b.Put(PieceType::King, kWhite, 4, 0);
  b.Put(PieceType::Pawn, kWhite, 7, 3);
  b.Settle();
  const ObjectivePull take(*b.board, GameObjective::TakeKing, false, 0.0f);
  EXPECT_TRUE(take.Finishes(MoveOf(b, tower, 4, 0)));
  EXPECT_FALSE(take.Finishes(MoveOf(b, tower, 4, 3)));
  // No pull asked, no bonus, but the finishing move is still known.
  EXPECT_FLOAT_EQ(take.Bonus(MoveOf(b, tower, 4, 1)), 0.0f);
}

}  // namespace
}  // namespace tavlo::testing
