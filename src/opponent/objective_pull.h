#pragma once
// The pull of a side's objective on its moves. The material and safety scoring alone lets
// a side shuffle for ever when nothing is in reach (a player who waits is never attacked);
// this adds a small bonus to a move that brings a piece nearer what the objective asks it
// to take (the enemy king, or under Destruction every enemy piece) and a larger one to a
// move after which the piece attacks such a target. Kings hunt only under Destruction.
#include <vector>

#include "content/types.h"
#include "opponent/move.h"

namespace tavlo {

class Board;

class ObjectivePull {
 public:
  // What a threat on a target is worth, in cells of approach.
  static constexpr float kThreatCells = 6.0f;

  // `pull` scales the bonus (0: none). `attackerIsWhite` is the side whose moves are
  // scored. Survival sends the black side after the white king; white, which only has to
  // last, feels no pull there. Tutorials have no pull.
  ObjectivePull(const Board& board, GameObjective objective, bool attackerIsWhite, float pull);

  float Bonus(const Move& move) const;
  // Whether the move lands on the last target the objective asks for: the enemy king, or
  // under Destruction the last enemy piece.
  bool Finishes(const Move& move) const;
  bool HasTargets() const { return !targets_.empty(); }

 private:
  int Distance(const BoardCell* from) const;

  const Board& board_;
  float pull_ = 0.0f;
  bool destruction_ = false;
  std::vector<const BoardCell*> targets_;
};

}  // namespace tavlo
