#pragma once
// How the computer opponent scores a candidate move: material won and lost, the safety of
// the piece where it stands and where it goes, the king's caution, pawns pushing on,
// traps on the way, and one step of look-ahead from the destination.
//
// The human's and the opponent's move lists are read once into per-cell tables, so each
// "does this list reach that cell" is one look-up rather than a scan of the list; the
// answers are the same as scanning the lists in order.
#include <vector>

#include "opponent/move.h"

namespace tavlo {

class Board;
class Trap;

// Whether some move of `moves` has a destination with the coordinates of `origin`; the
// first such move in list order gives the attacking piece.
bool IsThreatened(const BoardCell* origin, const std::vector<Move>& humanPossibleMove);
bool IsThreatened(const BoardCell* origin, const std::vector<Move>& humanPossibleMove,
                  PieceBase*& attackingPiece);

class MoveScorer {
 public:
  MoveScorer(const Board& board, bool detectTraps);

  // Reads both lists; `ai` is the list whose moves are scored (it must stay unchanged
  // while they are).
  void SetLists(const std::vector<Move>& human, const std::vector<Move>& ai);

  // The score of `move` at look-ahead depth `deepness` (0 for a move of the list itself).
  // `move` counts as part of the opponent's list when it is one of the `ai` list's own
  // objects; the look-ahead then leaves it out.
  float Weight(const Move& move, int deepness);

 private:
  int Index(const BoardCell* cell) const;
  float Score(PieceBase* p, const BoardCell* o, const BoardCell* d, int deepness, int excludedHere,
              int excludedBelow);
  bool AiReaches(int cell, int excludedCell) const {
    return cell >= 0 && aiCount_[static_cast<size_t>(cell)] - (cell == excludedCell ? 1 : 0) > 0;
  }
  const Trap* TrapOn(int cell) const;

  const Board& board_;
  bool detectTraps_;
  int rows_ = 0;
  const std::vector<Move>* ai_ = nullptr;
  std::vector<PieceBase*> humanFirst_;  // per cell: the piece of the first human move there
  std::vector<int> aiCount_;            // per cell: how many opponent moves end there
  std::vector<const Trap*> traps_;      // per cell, read only when traps are scored
};

}  // namespace tavlo
