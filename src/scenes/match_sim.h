#pragma once
// One whole match played headless, as the balance simulator plays it: the real game
// scene at the game's frame time, the level's own opponent on black and an opponent
// tuning on white in the player's place.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/result.h"

namespace tavlo {

struct Content;
struct LevelData;
struct AITemplateData;

struct SimResult {
  bool decided = false;  // false: the match ran out of time without a result
  bool whiteWon = false;
  double matchSeconds = 0.0;  // on the match clock
  int captures = 0;
};

// Stops after `maxMatchSeconds` of match time when no result has come. Fails when the
// content has no level of that name. `white` null leaves the white side without a mind
// (a player who never moves). `black`, when given, replaces the level's own opponent
// tuning (to try a tuning on a level before the content names it). `profile`, when not
// empty, is the stored profile the match starts with (the player's upgrades and crown).
Result<SimResult> SimulateMatch(std::shared_ptr<const Content> content, const LevelData& level,
                                const AITemplateData* white, uint64_t seed, double maxMatchSeconds,
                                const AITemplateData* black = nullptr,
                                const std::string& profile = {});

}  // namespace tavlo
