#pragma once
// Runner: drives a scene headless at a fixed frame time, for tests and tools. Pointer
// events are injected in screen pixels and reach the scene at the start of the next frame.
#include <functional>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"

namespace tavlo {

class Runner {
 public:
  explicit Runner(Scene& scene, double frameSeconds = 1.0 / 30.0);
  ~Runner();
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  Scene& scene() { return scene_; }
  CapturingSink& log() { return sink_; }
  double frameSeconds() const { return frameSeconds_; }

  void Step(int frames = 1);
  void StepSeconds(double seconds);
  // Steps until `done` holds, at most `maxFrames`; answers whether it held.
  bool StepUntil(const std::function<bool()>& done, int maxFrames);

  void PointerDown(Vec2 p, int id = 0);
  void PointerMove(Vec2 p, int id = 0);
  void PointerUp(Vec2 p, int id = 0);
  void PointerCancel(Vec2 p, int id = 0);
  // A press and release at one place, one frame apart.
  void Tap(Vec2 p);
  // Press at `from`, move in `steps` frames to `to`, release there.
  void Drag(Vec2 from, Vec2 to, int steps = 6);

 private:
  Scene& scene_;
  double frameSeconds_;
  CapturingSink sink_;
};

}  // namespace tavlo
