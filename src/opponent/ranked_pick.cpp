/*
 * Narrows a ranked level's set-ups to those with a finite weight above 0 and lets the weighted
 * pick choose among them; the result points into `ranked`.
 */
#include "opponent/ranked_pick.h"

#include <cmath>
#include <vector>

#include "opponent/weighted_ex.h"

namespace tavlo {

const BoardSetupString* GetRandomRankedLevel(const RankedLevelData& ranked, Random& game) {
  std::vector<const BoardSetupString*> usable;
  usable.reserve(ranked.boardSetups.size());
  for (const BoardSetupString& s : ranked.boardSetups) {
    const double w = s.Weight();
    if (std::isfinite(w) && w > 0.0) usable.push_back(&s);
  }
  if (usable.empty()) return nullptr;
  return WeightedEx::PickWeighted(usable, game);
}

}  // namespace tavlo
