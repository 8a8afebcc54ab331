#pragma once
// The native text engine for a scene's texts, as the desktop window and the headless
// tools both use it.
#include <memory>

#include "engine/core/scene.h"
#include "engine/text/native_text_engine.h"

namespace tavlo {

// Creates the engine and hands it to the scene as its text service. Without fonts the
// scene shows no text and a warning says why; the caller keeps the engine alive while
// the scene runs (none when it could not be made).
std::unique_ptr<text::NativeTextEngine> InstallNativeText(Scene& scene);

}  // namespace tavlo
