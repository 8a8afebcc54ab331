#pragma once
#include <string>
#include <vector>

namespace tavlo {

// `tavlo_tool replay FILE [--content DIR]`: plays a match record back headless at a
// fixed frame time and prints the match's event log.
int RunReplayCommand(const std::vector<std::string>& args);

}  // namespace tavlo
