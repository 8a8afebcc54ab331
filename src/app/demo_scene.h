#pragma once
#include "engine/core/scene.h"

namespace tavlo {

// A small headless scene that exercises the engine: nodes, an updating component, a
// routine and a repeating call. Registered as "scn_demo".
void RegisterDemoScene(Scene& scene);

}  // namespace tavlo
