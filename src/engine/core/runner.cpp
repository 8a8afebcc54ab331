/*
 * Advances a scene by whole frames of one fixed length and queues pointer events between them. It
 * refers to the scene without owning it and hangs its own log sink on it, so the scene must
 * outlive the runner.
 */
#include "engine/core/runner.h"

#include <cmath>

namespace tavlo {

Runner::Runner(Scene& scene, double frameSeconds) : scene_(scene), frameSeconds_(frameSeconds) {
  scene_.log().AddSink(&sink_);
}

Runner::~Runner() {
  scene_.log().RemoveSink(&sink_);
}

void Runner::Step(int frames) {
  for (int i = 0; i < frames; ++i) scene_.Step(frameSeconds_);
}

void Runner::StepSeconds(double seconds) {
  // The small subtraction absorbs rounding: a quotient a hair above 3 gives 3 frames, not 4.
  Step(static_cast<int>(std::ceil(seconds / frameSeconds_ - 1e-9)));
}

bool Runner::StepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    // Tested before stepping, so a condition that already holds costs no frame.
    if (done()) return true;
    Step();
  }
  return done();
}

void Runner::PointerDown(Vec2 p, int id) {
  scene_.QueuePointer({PointerEvent::Type::Down, p, id});
}
void Runner::PointerMove(Vec2 p, int id) {
  scene_.QueuePointer({PointerEvent::Type::Move, p, id});
}
void Runner::PointerUp(Vec2 p, int id) {
  scene_.QueuePointer({PointerEvent::Type::Up, p, id});
}
void Runner::PointerCancel(Vec2 p, int id) {
  scene_.QueuePointer({PointerEvent::Type::Cancel, p, id});
}

void Runner::Tap(Vec2 p) {
  PointerDown(p);
  Step();
  PointerUp(p);
  Step();
}

void Runner::Drag(Vec2 from, Vec2 to, int steps) {
  if (steps < 1) steps = 1;
  PointerDown(from);
  Step();
  for (int i = 1; i <= steps; ++i) {
    // With 4 steps t is 0.25, 0.5, 0.75 and 1, so the last move lands on the target before the
    // release.
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    PointerMove(from + (to - from) * t);
    Step();
  }
  PointerUp(to);
  Step();
}

}  // namespace tavlo
