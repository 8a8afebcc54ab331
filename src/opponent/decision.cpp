#include "opponent/decision.h"

#include <algorithm>

#include "engine/core/random.h"
#include "opponent/move_scorer.h"
#include "opponent/objective_pull.h"

namespace tavlo {

size_t PickMoveIndex(size_t n, size_t bestCount, int probabilityOfChoosingBest, Random& game) {
  if (n <= 1) return 0;
  if (game.Range(0, 100) <= probabilityOfChoosingBest) {
    return static_cast<size_t>(game.Range(0, static_cast<int>(std::max<size_t>(bestCount, 1))));
  }
  // The runner-up side of the list: [1, n div 2). For two or three moves that range is
  // empty and the second move is the only one meant; no draw is made on an empty range.
  const int upper = static_cast<int>(n / 2);
  if (upper <= 1) return 1;
  return static_cast<size_t>(game.Range(1, upper));
}

std::optional<Move> DecideMove(const Board& board, std::vector<Move>& ai,
                               const std::vector<Move>& human, int probabilityOfChoosingBest,
                               bool detectTraps, Random& game, const ObjectivePull* pull) {
  std::erase_if(ai, [](const Move& m) {
    return !m.PieceToMove || m.PieceToMove->IsCoolingDown() || m.PieceToMove->IsMoving();
  });
  MoveScorer scorer(board, detectTraps);
  scorer.SetLists(human, ai);
  for (Move& m : ai) m.Weight = scorer.Weight(m, 0) + (pull ? pull->Bonus(m) : 0.0f);
  std::stable_sort(ai.begin(), ai.end(),
                   [](const Move& a, const Move& b) { return a.Weight > b.Weight; });
  if (ai.empty()) return std::nullopt;
  size_t bestCount = 0;
  while (bestCount < ai.size() && ai[bestCount].Weight == ai.front().Weight) ++bestCount;
  const Move& picked = ai[PickMoveIndex(ai.size(), bestCount, probabilityOfChoosingBest, game)];
  if (picked.Weight < 0.0f) return std::nullopt;
  return picked;
}

}  // namespace tavlo
