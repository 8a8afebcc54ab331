#pragma once
// Numbers and settings keys the game code reads.
namespace tavlo::Constants {

constexpr int kXpReward = 75;
constexpr int kPawnReward = 2;
constexpr float kDragCellSnapRadius = 8.0f;  // world units: half a board cell
constexpr const char* kLanguageKey = "language";
constexpr const char* kOptimModeKey = "optimizedMode";

}  // namespace tavlo::Constants
