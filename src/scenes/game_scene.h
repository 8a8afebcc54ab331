#pragma once
// The game scene "scn_game" and the minimal menu scene "scn_menu" the launcher returns
// to: the node trees, and the fields the components leave to the editor.
#include "engine/core/scene.h"

namespace tavlo {

// Registers both scenes and the game's object templates. The content is read from the
// catalogue when a scene is built.
void RegisterMatchScenes(Scene& scene);

// Cell size and board placement the scene uses (scene units).
inline constexpr float kBoardWidth = 800.0f;

}  // namespace tavlo
