/*
 * Finds a ranked set-up by name or by weighted draw and parses its board text into a level,
 * turning each failed step into an error the caller can print.
 */
#include "app/ranked_setup.h"

#include "opponent/ranked_pick.h"

namespace tavlo {

Result<ChosenSetup> ChooseRankedSetup(const Content& content, const std::string& which,
                                      Random& game) {
  using R = Result<ChosenSetup>;
  RankedLevelData* ranked = content.ranked.get();
  if (!ranked) return R::Error("the content has no ranked set-ups (no \"ranked\" section)");
  const BoardSetupString* setup = nullptr;
  if (which == "random") {
    setup = GetRandomRankedLevel(*ranked, game);
    if (!setup) return R::Error("no ranked set-up has a weight above 0; none can be picked");
  } else {
    setup = ranked->FindSetup(which);
    if (!setup) {
      std::string names;
      for (const BoardSetupString& s : ranked->boardSetups)
        names += (names.empty() ? "" : ", ") + s.name;
      return R::Error("no ranked set-up is named \"" + which + "\" (there are: " + names +
                      "; or say random)");
    }
  }
  // The index is only for the error text; the subtraction needs setup to point into boardSetups
  // itself, not at a copy.
  const size_t index = static_cast<size_t>(setup - ranked->boardSetups.data());
  // The parse rewrites the template behind the const content, so treat the returned level as
  // shared, not owned.
  auto parsed = ranked->ParseRankedData(setup->data);
  if (!parsed) return R::Error(DescribeSetup(index, *setup) + ": " + parsed.error());
  return ChosenSetup{parsed.value(), setup->name};
}

}  // namespace tavlo
