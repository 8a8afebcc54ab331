#pragma once
// What every text engine shares about sizes: the limits, and the search for the largest
// size that still fits a box when a text is shrunk to fit.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/text/text_engine.h"

namespace tavlo::text {

constexpr float kFitSlack = 0.01f;   // pixels of rounding a fitting text may exceed the box by
constexpr float kMaxSize = 1024.0f;  // larger glyphs would be megabytes each; no screen shows them
constexpr float kShrinkStep = 0.5f;  // shrinking tries sizes on this grid (keeps caches small)

// A style's numbers and a box as the layout uses them. They come from content, so
// nonsense (not finite, zero, negative, huge) is made harmless rather than trusted.
struct SafeMetrics {
  float size;
  float minSize;
  float lineSpacing;
  float maxWidth;  // infinite when the text does not wrap
  Vec2 box;
};

inline SafeMetrics MakeSafeMetrics(Vec2 box, const TextStyle& style) {
  SafeMetrics m;
  m.size = std::isfinite(style.size) && style.size > 0.0f ? style.size : 1.0f;
  m.size = std::min(m.size, kMaxSize);
  m.box.x = std::isfinite(box.x) ? box.x : 0.0f;
  m.box.y = std::isfinite(box.y) ? box.y : 0.0f;
  m.minSize = std::clamp(
      std::isfinite(style.minSize) && style.minSize > 0.0f ? style.minSize : 1.0f, 1.0f, m.size);
  m.lineSpacing =
      std::isfinite(style.lineSpacing) && style.lineSpacing > 0.0f ? style.lineSpacing : 1.0f;
  m.maxWidth = style.wrap && m.box.x > 0.0f ? m.box.x : std::numeric_limits<float>::infinity();
  return m;
}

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
