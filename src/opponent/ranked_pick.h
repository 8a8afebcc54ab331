#pragma once
// The weighted pick of a ranked board set-up, drawn from the game stream so a seed
// repeats its sequence of set-ups.
#include "content/ranked_level_data.h"
#include "engine/core/random.h"

namespace tavlo {

// One of the set-ups, with chances in proportion to their weights. Weights that are
// negative, not a number or infinite take no part (the content check refuses them; a
// pick must not be skewed or stalled by one that slipped through). Null when no set-up
// has a finite weight above 0: the caller says so.
const BoardSetupString* GetRandomRankedLevel(const RankedLevelData& ranked, Random& game);

}  // namespace tavlo
