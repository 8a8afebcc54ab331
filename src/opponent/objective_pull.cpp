#include "opponent/objective_pull.h"

#include <algorithm>
#include <cstdlib>

#include "match/rules/board.h"
#include "match/rules/grid_rules.h"

namespace tavlo {

ObjectivePull::ObjectivePull(const Board& board, GameObjective objective, bool attackerIsWhite,
                             float pull)
    : board_(board), pull_(pull), destruction_(objective == GameObjective::Destruction) {
  const bool hunts = objective == GameObjective::TakeKing || destruction_ ||
                     (objective == GameObjective::Survival && !attackerIsWhite);
  if (!hunts) return;
  for (const BoardCell* cell : board.BoardCells()) {
    const PieceBase* p = cell ? cell->OccupyingPiece() : nullptr;
    if (!p || p->IsWhite() == attackerIsWhite) continue;
    if (destruction_ || p->Type() == PieceType::King) targets_.push_back(cell);
  }
}

int ObjectivePull::Distance(const BoardCell* from) const {
  int best = 1 << 20;
  for (const BoardCell* t : targets_)
    best = std::min(best, std::max(std::abs(t->x - from->x), std::abs(t->y - from->y)));
  return best;
}

float ObjectivePull::Bonus(const Move& move) const {
  const PieceBase* p = move.PieceToMove;
  if (pull_ <= 0.0f || targets_.empty() || !p || !move.Origin || !move.Destination) return 0.0f;
  // The king hunts only where it is worth no more than a minor piece.
  if (p->Type() == PieceType::King && !destruction_) return 0.0f;
  float cells = static_cast<float>(Distance(move.Origin) - Distance(move.Destination));
  grid::CellList next;
  board_.GetPossibleMoves(p, move.Destination, false, false, next);
  const bool threatens = std::any_of(next.begin(), next.end(), [&](const grid::CellCoord& c) {
    return std::any_of(targets_.begin(), targets_.end(), [&](const BoardCell* t) {
      return t->x == c.x && t->y == c.y && t != move.Destination;
    });
  });
  if (threatens) cells += kThreatCells;
  return pull_ * cells;
}

bool ObjectivePull::Finishes(const Move& move) const {
  if (!move.Destination) return false;
  const bool onTarget =
      std::find(targets_.begin(), targets_.end(), move.Destination) != targets_.end();
  if (!onTarget) return false;
  return !destruction_ || targets_.size() == 1;
}

}  // namespace tavlo
