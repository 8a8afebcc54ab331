#pragma once
// The page's stand-in scene until the renderer and the match land: an 8 x 8 board drawn
// straight into the RGBA frame, a cell chosen by a tap, a token moved by a drag, texts
// through the platform's text engine, the game's own sounds on a tap and a drop, the chosen cell
// kept in the settings store, and a pause on suspend. It logs every action, which the browser tests
// read. Registered as "scn_webdemo".
#include <functional>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/scene.h"
#include "engine/gfx/image.h"

namespace tavlo {

// Sounds are looked up by name when they play (none yet: silence) and played through the
// scene's Mixer service.
using SoundLookup = std::function<AudioClipPtr(std::string_view name)>;
void RegisterWebDemoScene(Scene& scene, gfx::ImageRGBA& frame, SoundLookup sounds);

}  // namespace tavlo
