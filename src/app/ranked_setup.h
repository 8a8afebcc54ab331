#pragma once
// `--setup NAME|random`: the ranked board set-up a command line asks for, parsed into the
// content's template level.
#include <string>

#include "content/content.h"
#include "engine/core/random.h"
#include "engine/core/result.h"

namespace tavlo {

struct ChosenSetup {
  const LevelData* level = nullptr;  // the template, rewritten
  std::string name;
};

// "random" picks by weight from `game` (the game stream); any other text is a set-up's
// name. The errors say what is missing or wrong, naming the set-up.
Result<ChosenSetup> ChooseRankedSetup(const Content& content, const std::string& which,
                                      Random& game);

}  // namespace tavlo
