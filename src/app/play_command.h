#pragma once
#include <string>
#include <vector>

namespace tavlo {

// `tavlo_tool play [--level ID] [--seconds S] [--record FILE] [--content DIR]`: opens a
// level (the training level by default) in the game scene headless, runs it for S
// seconds of game time or until the match ends, prints the event log and can write the
// match record.
int RunPlayCommand(const std::vector<std::string>& args);

}  // namespace tavlo
