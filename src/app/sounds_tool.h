#pragma once
#include <string>
#include <vector>

namespace tavlo {

// `tavlo_tool sounds --out DIR [--rate HZ]`: writes every built-in sound as a WAV file,
// to listen to them or check them with audio tools.
int RunSoundsTool(std::vector<std::string> args);

}  // namespace tavlo
