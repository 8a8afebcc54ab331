#pragma once
// What every text engine shares about sizes: the limits, and the search for the largest
// size that still fits a box when a text is shrunk to fit.
#include <cmath>

namespace tavlo::text {

constexpr float kFitSlack = 0.01f;   // pixels of rounding a fitting text may exceed the box by
constexpr float kMaxSize = 1024.0f;  // larger glyphs would be megabytes each; no screen shows them
constexpr float kShrinkStep = 0.5f;  // shrinking tries sizes on this grid (keeps caches small)

// The largest size minSize + k * kShrinkStep below `size` for which `fits(size)` holds,
// by bisection (fitting is monotonic in the size); minSize when none does.
template <class Fits>
float LargestFittingSize(float size, float minSize, Fits&& fits) {
  int lo = 0;
  int hi = static_cast<int>(std::floor((size - minSize) / kShrinkStep)) - 1;
  float best = minSize;
  while (lo <= hi) {
    const int mid = (lo + hi + 1) / 2;
    const float s = minSize + static_cast<float>(mid) * kShrinkStep;
    if (fits(s)) {
      best = s;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return best;
}

}  // namespace tavlo::text
