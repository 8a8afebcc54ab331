// The reference kernels: plain loops, one pixel at a time. The vector sets must paint the
// same bytes as these, so any change here is a change of every set.
#include <algorithm>
#include <cmath>

#include "engine/gfx/pixel.h"
#include "engine/gfx/raster_kernels.h"

namespace tavlo::gfx {
namespace {

void BlendSolid(uint32_t* dst, int n, uint32_t color) {
  if ((color >> 24) == 255u) {
    std::fill_n(dst, n, color);
    return;
  }
  // Premultiplied inputs keep each sum within its byte, so adding packed pixels carries nothing
  // into the next channel: 128 at alpha 128 over 255 gives 128 + 127 = 255.
  const uint32_t inv = 255u - (color >> 24);
  for (int i = 0; i < n; ++i) dst[i] = color + ScalePixel(dst[i], inv);
}

// Coverage scales the colour and its alpha together, so the source stays premultiplied for Over.
// Zero coverage leaves the destination untouched.
void BlendSolidCoverage(uint32_t* dst, int n, uint32_t color, const uint8_t* cov) {
  for (int i = 0; i < n; ++i) {
    const uint32_t a = cov[i];
    if (a == 0) continue;
    dst[i] = Over(a == 255u ? color : ScalePixel(color, a), dst[i]);
  }
}

// Opaque pixels replace the destination and those with zero alpha are skipped, which gives what
// Over would give for premultiplied input.
void BlendPixels(uint32_t* dst, int n, const uint32_t* src) {
  for (int i = 0; i < n; ++i) {
    const uint32_t s = src[i];
    const uint32_t sa = s >> 24;
    if (sa == 255u)
      dst[i] = s;
    else if (sa != 0)
      dst[i] = Over(s, dst[i]);
  }
}

void BlendPixelsCoverage(uint32_t* dst, int n, const uint32_t* src, const uint8_t* cov) {
  for (int i = 0; i < n; ++i) {
    const uint32_t a = cov[i];
    if (a == 0) continue;
    dst[i] = Over(a == 255u ? src[i] : ScalePixel(src[i], a), dst[i]);
  }
}

// The signed distance is negative inside the box, and coverage falls from 1 to 0 over the pixel
// around the edge: a centre half a pixel inside gives 255, one on the edge 128, one half a pixel
// outside 0.
void BoxCoverage(uint8_t* out, int n, int x0, int y, const BoxShape& b) {
  const float py = static_cast<float>(y) + 0.5f;
  const float qy = std::fabs(py - b.cy) - b.by;
  const float oy = std::max(qy, 0.0f);
  for (int i = 0; i < n; ++i) {
    const float px = static_cast<float>(x0 + i) + 0.5f;
    const float qx = std::fabs(px - b.cx) - b.bx;
    const float ox = std::max(qx, 0.0f);
    const float d = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - b.r;
    out[i] = static_cast<uint8_t>(Clamp01(0.5f - d) * 255.0f + 0.5f);
  }
}

void WedgeCoverage(uint8_t* out, int n, const uint8_t* base, const WedgeRow& w) {
  for (int i = 0; i < n; ++i) {
    // Multiplying by the index instead of adding the step repeatedly makes each pixel independent
    // of the run's earlier ones, so no rounding error builds up.
    const float fi = static_cast<float>(i);
    const float a = Clamp01(w.start + fi * w.startStep);
    const float b = Clamp01(w.end + fi * w.endStep);
    const float v = w.large ? std::max(a, b) : std::min(a, b);
    const float full = base ? static_cast<float>(base[i]) : 255.0f;
    out[i] = static_cast<uint8_t>(full * v + 0.5f);
  }
}

// Window sums of a line, two channels per 32-bit lane (at most 255 * window per channel,
// which fits 16 bits for radius <= 128), divided by the window through a 16.16
// reciprocal: (sum * recip + 32768) >> 16 never passes 255.
inline uint32_t WindowAverage(uint32_t rb, uint32_t ag, uint32_t recip) {
  const uint32_t r = ((rb & 0xFFFFu) * recip + 32768u) >> 16;
  const uint32_t b = ((rb >> 16) * recip + 32768u) >> 16;
  const uint32_t g = ((ag & 0xFFFFu) * recip + 32768u) >> 16;
  const uint32_t a = ((ag >> 16) * recip + 32768u) >> 16;
  return r | g << 8 | b << 16 | a << 24;
}

// A sliding window makes the cost per pixel independent of the radius. `src` and `dst` must be
// separate because rows above y are still read, to be subtracted, after their output is written.
void BlurColumns(const uint32_t* src, uint32_t* dst, int width, int height, int stride,
                 int radius) {
  const size_t w = static_cast<size_t>(stride);
  const uint32_t recip = (1u << 16) / static_cast<uint32_t>(radius * 2 + 1);
  const auto row = [&](int y) { return static_cast<size_t>(std::clamp(y, 0, height - 1)) * w; };
  for (size_t x = 0; x < static_cast<size_t>(width); ++x) {
    uint32_t rb = 0, ag = 0;
    // Rows beyond the edges repeat the edge row: with radius 1 the first window is rows 0, 0 and
    // 1, and the next step adds row 2 and drops one copy of row 0.
    for (int i = -radius; i <= radius; ++i) {
      const uint32_t p = src[row(i) + x];
      rb += p & 0x00FF00FFu;
      ag += (p >> 8) & 0x00FF00FFu;
    }
    for (int y = 0; y < height; ++y) {
      dst[static_cast<size_t>(y) * w + x] = WindowAverage(rb, ag, recip);
      const uint32_t in = src[row(y + radius + 1) + x];
      const uint32_t out = src[row(y - radius) + x];
      // Adding before subtracting may briefly carry out of a full 16-bit lane; the subtraction
      // takes the carry back, so the sums come out exact.
      rb += in & 0x00FF00FFu;
      rb -= out & 0x00FF00FFu;
      ag += (in >> 8) & 0x00FF00FFu;
      ag -= (out >> 8) & 0x00FF00FFu;
    }
  }
}

// Weight 0 gives `a` exactly and 256 gives `b`; between them the result is truncated, so 10 and 20
// at weight 128 give 3840 >> 8 = 15. A channel reaches at most 255 * 256, which fits its 16-bit
// lane.
void LerpPixels(uint32_t* out, int n, const uint32_t* a, const uint32_t* b, uint32_t weight) {
  const uint32_t iw = 256u - weight;
  for (int i = 0; i < n; ++i) {
    const uint32_t rb =
        (((a[i] & 0x00FF00FFu) * iw + (b[i] & 0x00FF00FFu) * weight) >> 8) & 0x00FF00FFu;
    const uint32_t ag =
        (((a[i] >> 8) & 0x00FF00FFu) * iw + ((b[i] >> 8) & 0x00FF00FFu) * weight) & 0xFF00FF00u;
    out[i] = rb | ag;
  }
}

}  // namespace

const RasterKernels& ScalarKernels() {
  static constexpr RasterKernels kernels{InstructionSet::Scalar,
                                         "scalar",
                                         BlendSolid,
                                         BlendSolidCoverage,
                                         BlendPixels,
                                         BlendPixelsCoverage,
                                         BoxCoverage,
                                         WedgeCoverage,
                                         BlurColumns,
                                         LerpPixels,
                                         false};
  return kernels;
}

}  // namespace tavlo::gfx
