/*
 * Decides whether a recorded order is one the board would offer at this moment, giving back an
 * empty string or a message for the replay's error. Check first settles that the cell and the
 * piece exist, then looks at castling and at the moves the board lists from the piece's cell. It
 * keeps state between calls: an accepted castling tower leaves its king's expected order behind
 * for the next call, so orders must be checked one by one, in the order they are given.
 */
#include "match/record/recorded_order_check.h"

#include <algorithm>

#include "content/types.h"
#include "engine/core/scene.h"
#include "match/pieces/piece_base.h"
#include "match/rules/board.h"
#include "match/rules/grid_rules.h"
#include "match/sides/piece_owner.h"

namespace tavlo {
namespace {

std::string Cell(int x, int y) {
  return std::to_string(x) + "," + std::to_string(y);
}

PieceBase* FindPiece(Scene& scene, const std::string& id) {
  for (PieceBase* p : scene.FindObjectsOfType<PieceBase>())
    if (p->IsLive() && !p->IsDying() && p->LogicId() == id) return p;
  return nullptr;
}

}  // namespace

std::string RecordedOrderCheck::Check(Scene& scene, const Board& board, const RecordedOrder& o) {
  const std::string what = "order for " + o.pieceId + " to " + Cell(o.x, o.y);
  if (!board.Cell(o.x, o.y))
    return what + ": the cell is off the " + std::to_string(board.XCellCount()) + " x " +
           std::to_string(board.YCellCount()) + " board";
  PieceBase* piece = FindPiece(scene, o.pieceId);
  if (!piece) return what + ": there is no such piece on the board";

  // The king's half of a castling whose tower was just ordered.
  if (!_castlingKing.empty()) {
    // The times are compared exactly because the board gives both halves with one clock reading.
    // The note is cleared whether or not it matches, so only the very next order can use it.
    const bool kingHalf = o.pieceId == _castlingKing && o.x == _castlingKingX &&
                          o.y == _castlingRow && o.logicTime == _castlingTime;
    _castlingKing.clear();
    if (kingHalf) return {};
  }

  const BoardCell* from = board.GetPiecePosition(piece);
  if (!from) {
    // A piece on its way: the board drops the player's order, as live. Black's piece
    // may be sent on from where it is heading.
    if (piece->IsWhite()) return {};
    from = piece->DestinationCell();
    if (!from) return what + ": the piece stands on no cell";
  }
  // Tried before the ordinary moves, since the castling cell may also be a plain tower move;
  // accepted as that, the king's half would go unannounced and could be refused.
  if (piece->Type() == PieceType::Tower) {
    PieceOwner* owner = piece->Owner();
    PieceBase* king = owner ? owner->King() : nullptr;
    int towerTo = 0, kingTo = 0;
    if (king && king->IsLive() && o.y == from->y &&
        grid::CastlingTargets(board.XCellCount(), from->x, towerTo, kingTo) && o.x == towerTo) {
      const std::vector<BoardCell*> towers = board.CastlingOptions(king);
      if (std::find(towers.begin(), towers.end(), from) != towers.end()) {
        _castlingKing = king->LogicId();
        _castlingKingX = kingTo;
        _castlingRow = from->y;
        _castlingTime = o.logicTime;
        return {};
      }
    }
  }
  const std::vector<BoardCell*> moves = board.GetPossibleMoves(piece, from, false, false);
  if (std::any_of(moves.begin(), moves.end(),
                  [&](const BoardCell* c) { return c->x == o.x && c->y == o.y; }))
    return {};

  return what + ": the piece on " + Cell(from->x, from->y) + " cannot move there";
}

}  // namespace tavlo
