#pragma once
// The device's back key (Escape on the desktop, the browser's back gesture on the web),
// as a scene service the platform backend owns. A release reported between frames counts
// in the next frame the scene steps. Several components may answer the key; the first
// one to take a release is the only one that acts on it, so one press never both closes
// a popup and leaves the screen beneath it.
#include <cstdint>

#include "engine/core/frame_time.h"

namespace tavlo {

class BackKey {
 public:
  // The platform saw the key released. `now` is the scene's time before the next frame.
  void Release(const FrameTime& now) {
    releasedFrame_ = now.frameCount + 1;
    taken_ = false;
  }
  bool ReleasedThisFrame(const FrameTime& now) const {
    return releasedFrame_ == now.frameCount && !taken_;
  }
  // Answers true once for a release in this frame; later callers in the frame get false.
  bool Take(const FrameTime& now) {
    if (!ReleasedThisFrame(now)) return false;
    taken_ = true;
    return true;
  }

 private:
  int64_t releasedFrame_ = -1;
  bool taken_ = false;
};

}  // namespace tavlo
