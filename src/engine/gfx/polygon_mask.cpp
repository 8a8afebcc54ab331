/*
 * Turns closed contours into 8-bit coverage masks and grows such masks. RasterizePolygon bounds
 * the points, has AccumulateLine add each edge's signed area to a float buffer, then sums each row
 * from left to right to get coverage. The buffer holds differences, so an edge touches just the
 * cells it crosses and the sum carries its effect to the right. DilateMask works separately, on
 * finished masks.
 */
#include "engine/gfx/polygon_mask.h"

#include <algorithm>
#include <cmath>

namespace tavlo::gfx {
namespace {

// Adds the signed area of the segment p0-p1 to `acc` (width w + 2 per row).
void AccumulateLine(std::vector<float>& acc, int w, int h, Vec2 p0, Vec2 p1) {
  // A horizontal edge spans no height, so it adds no area; leaving here also avoids dividing by
  // zero in the slope below.
  if (std::fabs(p0.y - p1.y) <= 1e-6f) return;
  // Edges are walked downwards; the sign remembers the original direction, so the left and right
  // sides of a contour cancel past its right edge.
  float dir = 1.0f;
  if (p0.y > p1.y) {
    std::swap(p0, p1);
    dir = -1.0f;
  }
  const float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
  float x = p0.x;
  int y0 = static_cast<int>(std::floor(p0.y));
  if (p0.y < 0.0f) {
    x -= p0.y * dxdy;
    y0 = 0;
  }
  const int y1 = std::min(h, static_cast<int>(std::ceil(p1.y)));
  const size_t stride = static_cast<size_t>(w) + 2;
  for (int y = y0; y < y1; ++y) {
    float* line = acc.data() + static_cast<size_t>(y) * stride;
    // The height of the edge inside this row, less than 1 in the first and last rows when the edge
    // starts or ends within them.
    const float dy =
        std::min(static_cast<float>(y + 1), p1.y) - std::max(static_cast<float>(y), p0.y);
    const float xnext = x + dxdy * dy;
    const float d = dy * dir;
    // Clamping to w still lets cells w and w + 1 be written, which is why each row has two spare
    // cells.
    const float xa = std::clamp(std::min(x, xnext), 0.0f, static_cast<float>(w));
    const float xb = std::clamp(std::max(x, xnext), 0.0f, static_cast<float>(w));
    const float xaFloor = std::floor(xa);
    const int xai = static_cast<int>(xaFloor);
    const int xbi = static_cast<int>(std::ceil(xb));
    // Within one cell the mean x splits the area: a full-height edge at x = 2.25 adds 0.75 to cell
    // 2 and 0.25 to cell 3, so the running sum gives 0.75 and then 1.
    if (xbi <= xai + 1) {
      const float xmf = 0.5f * (xa + xb) - xaFloor;
      line[xai] += d - d * xmf;
      line[xai + 1] += d * xmf;
    } else {
      // Across several cells the end cells get triangles and the middle ones a constant step. From
      // x = 0.5 to 2.5 over a full row, s is 0.5 and the cells get 0.0625, 0.4375, 0.4375 and
      // 0.0625, whose running sum is 0.0625, 0.5, 0.9375 and 1. The shares add up to d, so the sum
      // is level after the edge.
      const float s = 1.0f / (xb - xa);
      const float xaf = xa - xaFloor;
      const float a0 = 0.5f * s * (1.0f - xaf) * (1.0f - xaf);
      const float xbf = xb - static_cast<float>(xbi) + 1.0f;
      const float am = 0.5f * s * xbf * xbf;
      line[xai] += d * a0;
      if (xbi == xai + 2) {
        line[xai + 1] += d * (1.0f - a0 - am);
      } else {
        const float a1 = s * (1.5f - xaf);
        line[xai + 1] += d * (a1 - a0);
        for (int xi = xai + 2; xi < xbi - 1; ++xi) line[xi] += d * s;
        const float a2 = a1 + static_cast<float>(xbi - xai - 3) * s;
        line[xbi - 1] += d * (1.0f - a2 - am);
      }
      line[xbi] += d * am;
    }
    x = xnext;
  }
}

}  // namespace

PolygonMask RasterizePolygon(const std::vector<std::vector<Vec2>>& contours, int limit) {
  PolygonMask out;
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (const auto& c : contours)
    for (Vec2 p : c) {
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) return out;
      minX = std::min(minX, p.x), minY = std::min(minY, p.y);
      maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
    }
  // The minimum stays above the maximum when there are no points. These checks come before the
  // casts below, so they keep the integers in range and the buffer bounded; `limit` applies to the
  // width and height of the bounds.
  if (minX > maxX || maxX - minX > static_cast<float>(limit) ||
      maxY - minY > static_cast<float>(limit) || std::fabs(minX) > 1e6f || std::fabs(minY) > 1e6f)
    return out;
  out.left = static_cast<int>(std::floor(minX));
  out.top = static_cast<int>(std::floor(minY));
  const int w = static_cast<int>(std::ceil(maxX)) - out.left + 1;
  const int h = static_cast<int>(std::ceil(maxY)) - out.top + 1;
  std::vector<float> acc((static_cast<size_t>(w) + 2) * static_cast<size_t>(h), 0.0f);
  const Vec2 origin{static_cast<float>(out.left), static_cast<float>(out.top)};
  for (const auto& c : contours) {
    if (c.size() < 2) continue;
    for (size_t i = 0; i < c.size(); ++i) {
      const Vec2 a = c[i] - origin;
      // The index wraps, so the last point is joined to the first and callers need not repeat it.
      const Vec2 b = c[(i + 1) % c.size()] - origin;
      AccumulateLine(acc, w, h, a, b);
    }
  }
  out.mask.width = w;
  out.mask.height = h;
  out.mask.alpha.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    const float* line = acc.data() + static_cast<size_t>(y) * (static_cast<size_t>(w) + 2);
    uint8_t* dst = out.mask.alpha.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
    float sum = 0.0f;
    for (int x = 0; x < w; ++x) {
      sum += line[x];
      // The absolute value makes either winding paint. Two overlapping contours of one winding sum
      // to 2 and are capped at 1; opposite windings sum to 0 and leave a hole.
      const float v = std::min(std::fabs(sum), 1.0f);
      dst[x] = static_cast<uint8_t>(v * 255.0f + 0.5f);
    }
  }
  return out;
}

// The result's origin lies `radius` pixels up and left of the source's, so output x takes the
// maximum of source x - 2 * radius to x. With radius 1 and width 3, output 0 sees source 0 and
// output 4 sees source 2.
CoverageMask DilateMask(const CoverageMask& mask, int radius) {
  CoverageMask out;
  out.width = mask.width + radius * 2;
  out.height = mask.height + radius * 2;
  const size_t ow = static_cast<size_t>(out.width);
  std::vector<uint8_t> wide(ow * static_cast<size_t>(mask.height), 0);
  for (int y = 0; y < mask.height; ++y) {
    const uint8_t* src =
        mask.alpha.data() + static_cast<size_t>(y) * static_cast<size_t>(mask.width);
    uint8_t* dst = wide.data() + static_cast<size_t>(y) * ow;
    for (int x = 0; x < out.width; ++x) {
      uint8_t m = 0;
      for (int k = std::max(0, x - 2 * radius); k <= std::min(mask.width - 1, x); ++k)
        m = std::max(m, src[k]);
      dst[x] = m;
    }
  }
  out.alpha.assign(ow * static_cast<size_t>(out.height), 0);
  for (int y = 0; y < out.height; ++y) {
    uint8_t* dst = out.alpha.data() + static_cast<size_t>(y) * ow;
    for (int k = std::max(0, y - 2 * radius); k <= std::min(mask.height - 1, y); ++k) {
      const uint8_t* src = wide.data() + static_cast<size_t>(k) * ow;
      for (size_t x = 0; x < ow; ++x) dst[x] = std::max(dst[x], src[x]);
    }
  }
  return out;
}

}  // namespace tavlo::gfx
