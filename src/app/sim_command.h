#pragma once
#include <string>
#include <vector>

namespace tavlo {

// `sim [--level ID] [--matches N] [--white TUNING] [--seed S] [--content DIR]`: plays
// whole matches headless at the game's frame time, the white side played by an opponent
// tuning in the player's place, and prints per level the white win rate, the average
// match length and the captures.
int RunSim(const std::vector<std::string>& args);

}  // namespace tavlo
