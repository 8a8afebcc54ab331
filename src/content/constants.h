#pragma once
// Numbers and settings keys the game code reads.
namespace tavlo::Constants {

constexpr int kXpReward = 75;
constexpr int kPawnReward = 2;
// How far (world units; a cell is 16) a dragged piece's ghost snaps onto a lit cell.
constexpr float kDragCellSnapRadius = 8.0f;  // half a cell
// With larger touch targets: three quarters of a cell, so a drop or a tap that falls just
// outside a lit cell still reaches it (the nearest lit cell wins).
constexpr float kLargeTargetSnapRadius = 12.0f;
constexpr const char* kLanguageKey = "language";
constexpr const char* kOptimModeKey = "optimizedMode";

}  // namespace tavlo::Constants
