#pragma once
// The scripted tutorials' object templates: one per tutorial record, named after it, so a
// tutorial level brings its tutorial by naming it among its InGameStaticTemplate.
#include "engine/core/scene.h"

namespace tavlo {

struct Content;

void RegisterTutorialTemplates(Scene& scene, const Content& content);

}  // namespace tavlo
