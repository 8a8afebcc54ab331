#pragma once
// Where a bilinear scaling samples: output pixel i of `to` pixels, from an axis of `from`
// source pixels, with pixel centres aligned. Shared by the resize and by the rasterizer's
// smooth image drawing, so both give the same pixels.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace tavlo::gfx {

struct BilinearSample {
  int i0 = 0, i1 = 0;   // the two source pixels
  uint32_t weight = 0;  // of i1, out of 256
  static BilinearSample At(int i, int from, int to) {
    const int64_t pos = ((2 * static_cast<int64_t>(i) + 1) * from * 256) / (2 * to) - 128;
    const int64_t clamped = std::max<int64_t>(pos, 0);
    BilinearSample s;
    s.i0 = std::min(static_cast<int>(clamped >> 8), from - 1);
    s.i1 = std::min(s.i0 + 1, from - 1);
    s.weight = static_cast<uint32_t>(clamped & 255);
    return s;
  }
};

// a + (b - a) * w / 256 on all four channels, two at a time.
inline uint32_t LerpPixel(uint32_t a, uint32_t b, uint32_t w) {
  const uint32_t iw = 256u - w;
  const uint32_t rb = (((a & 0x00FF00FFu) * iw + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
  const uint32_t ag = (((a >> 8) & 0x00FF00FFu) * iw + ((b >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
  return rb | ag;
}

// The samples of output pixels first .. first + count - 1 along one axis.
struct BilinearAxis {
  std::vector<BilinearSample> samples;
  static BilinearAxis Of(int from, int to, int first, int count) {
    BilinearAxis a;
    a.samples.resize(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
      a.samples[static_cast<size_t>(i)] = BilinearSample::At(first + i, from, to);
    return a;
  }
  // One source row stretched over the axis.
  void Stretch(const uint32_t* row, uint32_t* out) const {
    for (size_t i = 0; i < samples.size(); ++i)
      out[i] = LerpPixel(row[samples[i].i0], row[samples[i].i1], samples[i].weight);
  }
};

}  // namespace tavlo::gfx
