#pragma once
// One candidate move of the computer opponent: which piece, from where, to where, and the
// score the opponent gave it. The lists of moves live for one decision only, so the
// pointers never outlive the pieces and cells they name.
#include "match/rules/board_cell.h"
#include "match/pieces/piece_base.h"

namespace tavlo {

struct Move {
  PieceBase* PieceToMove = nullptr;
  BoardCell* Origin = nullptr;
  BoardCell* Destination = nullptr;
  float Weight = 0.0f;
};

}  // namespace tavlo
