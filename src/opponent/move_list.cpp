#include "opponent/move_list.h"

#include <utility>

#include "match/rules/board.h"
#include "match/rules/grid_rules.h"

namespace tavlo {

void ListMoves(const Board& board, const std::vector<PieceBase*>& pieces, bool isWhite,
               bool protection, bool checkTraps, std::vector<Move>& out) {
  out.clear();
  // Where each piece stands, from one scan of the grid in the board's own order (columns
  // outer, rows inner, first occupant wins): the same answer as asking the board for each
  // piece, without a scan per piece.
  std::vector<std::pair<const PieceBase*, BoardCell*>> standing;
  standing.reserve(pieces.size());
  for (BoardCell* cell : board.BoardCells()) {
    const PieceBase* p = cell ? cell->OccupyingPiece() : nullptr;
    if (!p) continue;
    bool known = false;
    for (const auto& s : standing) known = known || s.first == p;
    if (!known) standing.emplace_back(p, cell);
  }
  grid::CellList cells;
  for (PieceBase* piece : pieces) {
    if (!piece) continue;
    const bool taken = isWhite ? piece->CooldownTimer() < kHumanReadySoon : !piece->IsCoolingDown();
    if (!taken) continue;
    BoardCell* origin = nullptr;
    for (const auto& s : standing)
      if (s.first == piece) origin = s.second;
    if (!origin) continue;
    board.GetPossibleMoves(piece, origin, protection, checkTraps, cells);
    for (const grid::CellCoord& c : cells)
      out.push_back({piece, origin, board.Cell(c.x, c.y), 0.0f});
  }
}

}  // namespace tavlo
