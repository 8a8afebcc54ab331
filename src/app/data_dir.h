#pragma once
// Where the game keeps its data: --data DIR when given, else $XDG_DATA_HOME/tavlo, else
// ~/.local/share/tavlo.
#include <string>
#include <vector>

namespace tavlo {

std::string DefaultDataDir();
// Removes "--data DIR" (or "--data=DIR") from the arguments and answers the folder to use.
// Sets `error` when --data has no value, an empty one, or is followed by another option.
std::string TakeDataDir(std::vector<std::string>& args, std::string& error);

}  // namespace tavlo
