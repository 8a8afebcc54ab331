#pragma once
// RankedLevelData: the authored board set-ups of ranked matches, and the one template
// level that a parse turns into a playable level. The template keeps its objective,
// rounds, opponent and looks; a parse replaces only its pieces and traps.
#include <string>
#include <string_view>
#include <vector>

#include "content/board_setup_string.h"
#include "content/records.h"
#include "engine/core/result.h"

namespace tavlo {

class RankedLevelData {
 public:
  LevelData emptyData;  // the template every parse rewrites and returns
  std::vector<BoardSetupString> boardSetups;
  std::vector<const TrapTemplate*> trapsTemplate;  // addressed by a set-up's trap digit

  // Rewrites the template's pieces and traps from `dataString` and answers it (the same
  // object every time). A string that does not parse, or lays a board the game cannot
  // play, leaves the template exactly as it was and answers what is wrong.
  Result<const LevelData*> ParseRankedData(std::string_view dataString);

  // The set-up of that name, or null.
  const BoardSetupString* FindSetup(std::string_view name) const;

  // Refresh hook for remotely tuned set-ups; does nothing.
  void GetDynamicValues() {}
};

// "set-up 3 \"corner rush\"": how messages name a set-up of the list.
std::string DescribeSetup(size_t index, const BoardSetupString& setup);

}  // namespace tavlo
