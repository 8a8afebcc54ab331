#pragma once
// RecordedOrderCheck: a record is outside input, so before the replay gives a recorded
// order to the board it asks whether the game could have given it now: the piece is on
// the board, the cell is on the board, and the move is one the board offers that piece
// from where it stands (or the castling the board itself orders as a tower and its king).
// A move is checked whether or not the piece is resting (the board drops a resting
// player's piece's order itself). The player's order to a piece on its way passes: the
// board drops it, as it did live. The board lets black send a piece on while it travels;
// such an order is checked from the cell the piece is heading to.
#include <string>

#include "match/record/match_record.h"

namespace tavlo {

class Board;
class Scene;

class RecordedOrderCheck {
 public:
  // Empty when the order may be given; otherwise what is wrong with it.
  std::string Check(Scene& scene, const Board& board, const RecordedOrder& order);

 private:
  // A castling is two orders at one time: the tower's, then its king's.
  std::string _castlingKing;
  int _castlingKingX = -1;
  int _castlingRow = -1;
  double _castlingTime = -1.0;
};

}  // namespace tavlo
