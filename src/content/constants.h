#pragma once
// Numbers and settings keys the game code reads.
namespace tavlo::Constants {

constexpr int kXpReward = 75;
constexpr int kPawnReward = 2;
// How far (world units; a cell is 16) a dragged piece's ghost snaps onto a lit cell.
constexpr float kDragCellSnapRadius = 8.0f;  // half a cell
constexpr const char* kLanguageKey = "language";
constexpr const char* kOptimModeKey = "optimizedMode";

}  // namespace tavlo::Constants
