#pragma once
// `tavlo_tool content ...`: checks a content folder and lists the text keys it uses.
#include <string>
#include <vector>

namespace tavlo {

// Answers the process exit code: 0 when the content is sound, 1 when it has errors,
// 2 for a usage error.
int RunContentCommand(const std::vector<std::string>& args);

}  // namespace tavlo
