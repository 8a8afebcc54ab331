#pragma once
// The game scene "scn_game" (the node tree, and the fields its components leave to the
// editor), registered with the menu scene "scn_menu" the launcher returns to.
#include "engine/core/scene.h"

namespace tavlo {

// Registers both scenes and the game's object templates. The content is read from the
// catalogue when a scene is built.
void RegisterMatchScenes(Scene& scene);

// Cell size and board placement the scene uses (scene units).
inline constexpr float kBoardWidth = 800.0f;

}  // namespace tavlo
