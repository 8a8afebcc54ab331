#pragma once
#include <string>
#include <vector>

namespace tavlo {

// `perft DEPTH [--position FILE] [--divide]`: prints the number of move sequences.
int RunPerft(const std::vector<std::string>& args);

}  // namespace tavlo
