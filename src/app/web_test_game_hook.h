#pragma once
// The test build's view of the game (web_test_game_hook.cpp, compiled into it alone).
#include "engine/core/scene.h"
#include "engine/gfx/image.h"

namespace tavlo {

void SetTestGameScene(Scene* scene);
// The frame the game last drew, which the page must show.
void SetTestFrame(const gfx::ImageRGBA* frame);

}  // namespace tavlo
