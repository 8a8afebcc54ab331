#pragma once
// The menu scene "scn_menu": every screen outside a match, the navigator that switches
// between them, the top bar with its side menu, the popups, the sound and the start-up
// that loads the profile and chooses the first screen.
#include "engine/core/scene.h"

namespace tavlo {

struct MenuSceneOptions {
  // The start-up manager is made before the navigator instead of after it. Either way the
  // menu opens on the same screen; tests build both.
  bool startUpFirst = false;
  // A first login opens the beginner tutorial (the story's first level) instead of the
  // main menu's guidance to training. Off only where a test wants the guided main menu.
  bool firstLoginTutorial = true;
};

void BuildMenuScene(Scene& scene, const MenuSceneOptions& options = {});
void RegisterMenuScene(Scene& scene);

}  // namespace tavlo
