#pragma once
// One decision of the opponent once the two move lists are known: drop the pieces that
// cannot move now, score the rest, order them best first and pick the move to play.
#include <optional>
#include <vector>

#include "opponent/move.h"

namespace tavlo {

class Board;
class ObjectivePull;
class Random;

// `ai` is left scored and sorted, best first (equal weights keep their order). Answers
// the move to play, or none: no move at all, or the picked move scores below 0 (the
// opponent then holds until its next decision rather than play a losing move). `pull`,
// when given, adds the objective's bonus to every score.
std::optional<Move> DecideMove(const Board& board, std::vector<Move>& ai,
                               const std::vector<Move>& human, int probabilityOfChoosingBest,
                               bool detectTraps, Random& game, const ObjectivePull* pull = nullptr);

// The index of the move to play among `n` moves sorted best first, `bestCount` of which
// share the best weight: usually one of the best (the draw r in 0..99 is at most
// `probabilityOfChoosingBest`), otherwise one from the upper half below the first.
size_t PickMoveIndex(size_t n, size_t bestCount, int probabilityOfChoosingBest, Random& game);

}  // namespace tavlo
