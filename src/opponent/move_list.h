#pragma once
// The candidate moves of one side, as the opponent lists them: one move per destination
// the board offers each taken piece, pieces in the order given, cells in the board's
// order.
#include <vector>

#include "opponent/move.h"

namespace tavlo {

class Board;

// Black (the opponent) takes the pieces that are not cooling down; white (the human)
// also those whose cooldown ends within kHumanReadySoon seconds, since they will be able
// to answer before a move of the opponent arrives. With `protection` the cells a piece
// defends (held by its own side) count too. A piece on no cell yields no moves.
constexpr float kHumanReadySoon = 1.5f;

void ListMoves(const Board& board, const std::vector<PieceBase*>& pieces, bool isWhite,
               bool protection, bool checkTraps, std::vector<Move>& out);

}  // namespace tavlo
