#pragma once
// The page's stand-in scene until the renderer and the match land: an 8 x 8 board drawn
// straight into the RGBA frame, a cell chosen by a tap, a token moved by a drag, texts
// through the platform's text engine, a click of sound per tap, the chosen cell kept in
// the settings store, and a pause on suspend. It logs every action, which the browser
// tests read. Registered as "scn_webdemo".
#include <atomic>

#include "engine/core/scene.h"
#include "engine/gfx/image.h"

namespace tavlo {

// A short decaying tone per tap, rendered on the audio callback.
class DemoClick {
 public:
  static constexpr int kSampleRate = 48000;
  void Trigger() { pending_ = true; }
  void Render(float* interleaved, int frames);

 private:
  bool pending_ = false;
  double phase_ = 0.0;
  int remaining_ = 0;
};

void RegisterWebDemoScene(Scene& scene, gfx::ImageRGBA& frame, DemoClick& click);

}  // namespace tavlo
