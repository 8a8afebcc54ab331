#pragma once
// The pull of a side's objective on its moves. The material and safety scoring alone lets
// a side shuffle for ever when nothing is in reach (a player who waits is never attacked);
// this adds a small bonus to a move that brings a piece nearer what the objective asks it
// to take (the enemy king, or under Destruction every enemy piece) and a larger one to a
// move after which the piece attacks such a target. Kings hunt under Destruction, or
// when only pawns are left beside them.
#include <vector>

#include "content/types.h"
#include "opponent/move.h"

namespace tavlo {

class Board;
class PieceBase;

class ObjectivePull {
 public:
  // What a threat on a target is worth, in cells of approach.
  static constexpr float kThreatCells = 6.0f;

  // `pull` scales the bonus (0: none). `attackerIsWhite` is the side whose moves are
  // scored. Survival sends the black side after the white king; white, which only has to
  // last, feels no pull there. Tutorials have no pull.
  ObjectivePull(const Board& board, GameObjective objective, bool attackerIsWhite, float pull);

  // The king joins the hunt whatever is left beside it (a side that does not fight back).
  void LetKingHunt() { kingStaysBack_ = false; }

  float Bonus(const Move& move) const;
  // Whether the move lands on the last target the objective asks for: the enemy king, or
  // under Destruction the last enemy piece.
  bool Finishes(const Move& move) const;
  bool HasTargets() const { return !targets_.empty(); }

 private:
  // Cells to the nearest target: king steps for most pieces, knight jumps for a knight
  // (a knight next to its target is still two jumps from taking it).
  int Distance(const PieceBase& piece, const BoardCell* from) const;

  const Board& board_;
  float pull_ = 0.0f;
  bool destruction_ = false;
  // While the attacker has more than its king and pawns.
  bool kingStaysBack_ = false;
  std::vector<const BoardCell*> targets_;
  // Knight jumps from each cell to the nearest target on an empty board (x * rows + y).
  std::vector<int> knightJumps_;
};

}  // namespace tavlo
