#include "content/ranked_level_data.h"

namespace tavlo {

Result<const LevelData*> RankedLevelData::ParseRankedData(std::string_view dataString) {
  SetupParse parse = ParseBoardSetup(dataString, trapsTemplate);
  if (!parse.ok()) return Result<const LevelData*>::Error(parse.error->ToString());
  const std::vector<SetupError> board = CheckBoardSetup(parse.setup, emptyData.objective);
  if (!board.empty()) {
    std::string message = board.front().ToString();
    if (board.size() > 1) message += " (and " + std::to_string(board.size() - 1) + " more)";
    return Result<const LevelData*>::Error(message);
  }
  // Only a whole, playable set-up replaces the lists: a level half rewritten (new pieces,
  // old traps) would be a board nobody authored.
  emptyData.Parameters = std::move(parse.setup.pieces);
  emptyData.Traps = std::move(parse.setup.traps);
  return static_cast<const LevelData*>(&emptyData);
}

const BoardSetupString* RankedLevelData::FindSetup(std::string_view name) const {
  for (const BoardSetupString& s : boardSetups)
    if (s.name == name) return &s;
  return nullptr;
}

std::string DescribeSetup(size_t index, const BoardSetupString& setup) {
  return "set-up " + std::to_string(index) + " \"" + setup.name + "\"";
}

}  // namespace tavlo
