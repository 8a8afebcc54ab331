#pragma once
// `tavlo_tool text check [TABLE] [CONTENT_DIR]`: checks the text table against itself and
// against the keys the content uses.
#include <string>
#include <vector>

namespace tavlo {

// Answers the exit code: 0 sound, 1 problems found, 2 usage error.
int RunTextCommand(const std::vector<std::string>& args);

}  // namespace tavlo
