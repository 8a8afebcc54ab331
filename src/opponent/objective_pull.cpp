#include "opponent/objective_pull.h"

#include <algorithm>
#include <cstdlib>

#include "match/pieces/piece_base.h"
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
    if (!p) continue;
    if (p->IsWhite() == attackerIsWhite) {
      if (p->Type() != PieceType::King && p->Type() != PieceType::Pawn) kingStaysBack_ = true;
      continue;
    }
    if (destruction_ || p->Type() == PieceType::King) targets_.push_back(cell);
  }
  if (targets_.empty()) return;
  // One breadth-first walk from every target at once.
  const int cols = board.XCellCount(), rows = board.YCellCount();
  knightJumps_.assign(static_cast<size_t>(std::max(0, cols * rows)), -1);
  std::vector<int> queue;
  for (const BoardCell* t : targets_)
    if (t->x >= 0 && t->y >= 0 && t->x < cols && t->y < rows) {
      knightJumps_[static_cast<size_t>(t->x * rows + t->y)] = 0;
      queue.push_back(t->x * rows + t->y);
    }
  static constexpr int kJumps[8][2] = {{1, 2},   {2, 1},   {2, -1}, {1, -2},
                                       {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
  for (size_t head = 0; head < queue.size(); ++head) {
    const int x = queue[head] / rows, y = queue[head] % rows;
    for (const auto& j : kJumps) {
      const int nx = x + j[0], ny = y + j[1];
      if (nx < 0 || ny < 0 || nx >= cols || ny >= rows) continue;
      int& d = knightJumps_[static_cast<size_t>(nx * rows + ny)];
      if (d >= 0) continue;
      d = knightJumps_[static_cast<size_t>(queue[head])] + 1;
      queue.push_back(nx * rows + ny);
    }
  }
}

int ObjectivePull::Distance(const PieceBase& piece, const BoardCell* from) const {
  if (piece.MoveType() == PieceType::Knight) {
    const int rows = board_.YCellCount();
    const int i = from->x * rows + from->y;
    if (from->x >= 0 && from->y >= 0 && from->x < board_.XCellCount() && from->y < rows &&
        knightJumps_[static_cast<size_t>(i)] >= 0)
      return knightJumps_[static_cast<size_t>(i)];
  }
  int best = 1 << 20;
  for (const BoardCell* t : targets_)
    best = std::min(best, std::max(std::abs(t->x - from->x), std::abs(t->y - from->y)));
  return best;
}

float ObjectivePull::Bonus(const Move& move) const {
  const PieceBase* p = move.PieceToMove;
  if (pull_ <= 0.0f || targets_.empty() || !p || !move.Origin || !move.Destination) return 0.0f;
  // The king hunts where it is worth no more than a minor piece, and in the end game, when
  // no piece but pawns is left to hunt with it.
  if (p->Type() == PieceType::King && !destruction_ && kingStaysBack_) return 0.0f;
  float cells = static_cast<float>(Distance(*p, move.Origin) - Distance(*p, move.Destination));
  // A pawn's step forward is progress even where it gets no nearer: it becomes a queen.
  if (p->Type() == PieceType::Pawn)
    cells =
        std::max(cells, static_cast<float>((move.Destination->y - move.Origin->y) * p->Forward()));
  grid::CellList next;
  board_.GetPossibleMoves(p, move.Destination, false, false, next);
  const bool threatens = std::any_of(next.begin(), next.end(), [&](const grid::CellCoord& c) {
    return std::any_of(targets_.begin(), targets_.end(), [&](const BoardCell* t) {
      return t->x == c.x && t->y == c.y && t != move.Destination;
    });
  });
  if (threatens) cells += kThreatCells;
  // A step away costs nothing: with a pull that grows while nothing is taken, a cost would
  // freeze a piece that has no step nearer from where it stands.
  return pull_ * std::max(cells, 0.0f);
}

bool ObjectivePull::Finishes(const Move& move) const {
  if (!move.Destination) return false;
  const bool onTarget =
      std::find(targets_.begin(), targets_.end(), move.Destination) != targets_.end();
  if (!onTarget) return false;
  return !destruction_ || targets_.size() == 1;
}

}  // namespace tavlo
