#pragma once
#include <cstdint>

namespace tavlo {

// Engine time, advanced once per frame by the frame time it is given (never read from
// the wall clock). `time` and `deltaTime` are scaled by `timeScale`.
struct FrameTime {
  double time = 0.0;
  double unscaledTime = 0.0;
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  int64_t frameCount = 0;
};

}  // namespace tavlo
