#pragma once
// The test build's view of the game (web_test_game_hook.cpp, compiled into it alone).
#include "engine/core/scene.h"

namespace tavlo {

void SetTestGameScene(Scene* scene);

}  // namespace tavlo
