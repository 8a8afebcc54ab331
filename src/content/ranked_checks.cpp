// The ranked set-ups are checked as the game will use them: every string goes through the
// parser and the board check against the template level, so a set-up that passes here
// cannot fail when a ranked match picks it.
#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "content/content_checks.h"

namespace tavlo {

using content_json::LoadContext;
using content_json::Loc;

void CheckRankedSetups(const Content& content, const ContentPlaces& places, LoadContext& ctx) {
  const RankedLevelData* ranked = content.ranked.get();
  if (!ranked) return;
  const Loc& at = places.ranked;
  bool anyPickable = false;
  std::map<std::string, size_t> names;
  for (size_t i = 0; i < ranked->boardSetups.size(); ++i) {
    const BoardSetupString& setup = ranked->boardSetups[i];
    const Loc e = at.Key("boardSetups").Index(i);
    const std::string who = DescribeSetup(i, setup);
    // Narrowed to the stored float, as the pick reads it.
    const float w = setup._weight;
    if (!std::isfinite(w) || w < 0.0f) {
      std::ostringstream shown;
      shown << w;
      ctx.Error(e.Key("_weight"),
                who + ": weight " + shown.str() + ": must be a finite number, 0 or above");
    } else if (w > 0.0f) {
      anyPickable = true;
    }
    if (!setup.name.empty()) {
      const auto [it, inserted] = names.emplace(setup.name, i);
      if (!inserted) {
        ctx.Error(e.Key("name"), who + ": set-up " + std::to_string(it->second) +
                                     " has this name too; --setup NAME could not tell them apart");
      }
    }
    const SetupParse parse = ParseBoardSetup(setup.data, ranked->trapsTemplate);
    if (!parse.ok()) {
      ctx.Error(e.Key("data"), who + ": " + parse.error->ToString());
      continue;
    }
    for (const SetupError& b : CheckBoardSetup(parse.setup, ranked->emptyData.objective,
                                               kContentBoardColumns, kContentBoardRows)) {
      ctx.Error(e.Key("data"), who + ": " + b.ToString());
    }
  }
  if (!anyPickable) {
    ctx.Error(at.Key("boardSetups"),
              ranked->boardSetups.empty()
                  ? "no set-ups: a ranked match would have nothing to pick"
                  : "no set-up has a weight above 0: a ranked match could never pick one");
  }
}

}  // namespace tavlo
