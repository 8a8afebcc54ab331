/*
 * Builds small positions for the opponent's tests and runs the real move listing, scoring and
 * choosing on them. Put remembers each piece, and both sides' move lists are made afresh from
 * those pieces on every query, so a test can change pieces or traps between calls.
 */
#include "opponent/opponent_board.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "opponent/decision.h"
#include "opponent/move_list.h"
#include "opponent/move_scorer.h"

namespace tavlo::testing {

PieceBase* OpponentBoard::Put(PieceType type, bool isWhite, int x, int y, bool hasMoved) {
  PieceBase* p = Add(type, isWhite, x, y, hasMoved);
  // The enum's number is the index, so kValues must keep PieceType's order.
  p->_startegicValue = kValues[static_cast<int>(type)];
  pieces_.emplace_back(p);
  return p;
}

std::vector<PieceBase*> OpponentBoard::Pieces(bool isWhite) const {
  std::vector<PieceBase*> out;
  // A handle that yields null is skipped, so the list needs no pruning.
  for (const auto& h : pieces_)
    if (PieceBase* p = h.Get(); p && p->IsWhite() == isWhite) out.push_back(p);
  return out;
}

std::vector<Move> OpponentBoard::BlackMoves(bool checkTraps) const {
  std::vector<Move> out;
  ListMoves(*board, Pieces(false), false, false, checkTraps, out);
  return out;
}

std::vector<Move> OpponentBoard::WhiteMoves(bool checkTraps) const {
  std::vector<Move> out;
  ListMoves(*board, Pieces(true), true, true, checkTraps, out);
  return out;
}

float OpponentBoard::WeightOf(PieceBase* piece, int x, int y, bool detectTraps) const {
  const std::vector<Move> human = WhiteMoves(detectTraps);
  const std::vector<Move> ai = BlackMoves(detectTraps);
  MoveScorer scorer(*board, detectTraps);
  scorer.SetLists(human, ai);
  for (const Move& m : ai)
    if (m.PieceToMove == piece && m.Destination->x == x && m.Destination->y == y)
      return scorer.Weight(m, 0);
  // Asking for an unlisted move fails the test without stopping it; the 0 is only a filler.
  ADD_FAILURE() << piece->LogicId() << " has no move to (" << x << ", " << y << ")";
  return 0.0f;
}

std::optional<Move> OpponentBoard::Decide(int probabilityOfChoosingBest, bool detectTraps,
                                          uint64_t seed) const {
  std::vector<Move> ai = BlackMoves(detectTraps);
  const std::vector<Move> human = WhiteMoves(detectTraps);
  // A new generator per call makes equal seeds repeat their draws.
  Random game(seed);
  return DecideMove(*board, ai, human, probabilityOfChoosingBest, detectTraps, game);
}

}  // namespace tavlo::testing
