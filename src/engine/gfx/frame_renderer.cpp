#include "engine/gfx/frame_renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/gfx/pixel.h"

namespace tavlo::gfx {
namespace {

// Pixels a command may paint, rounded out with a pixel to spare for anti-aliasing; false
// when it cannot be told (a clip change moves what every later command shows).
bool Bounds(const DrawCommand& c, const DrawList& list, PixelRegion& out) {
  float x0 = c.rect.x, y0 = c.rect.y, x1 = c.rect.Right(), y1 = c.rect.Bottom();
  switch (c.kind) {
    case CommandKind::Box:
    case CommandKind::Image:
      break;
    case CommandKind::Polygon: {
      const auto& pts = list.points();
      if (c.first + c.count > pts.size()) return false;
      x0 = y0 = 3.0e38f;
      x1 = y1 = -3.0e38f;
      for (uint32_t i = c.first; i < c.first + c.count; ++i) {
        const Vec2 p = pts[i];
        if (p.x == DrawList::kContourBreak || p.y == DrawList::kContourBreak) continue;
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
      }
      if (x1 < x0) {
        out = {};
        return true;
      }
      break;
    }
    case CommandKind::Mask: {
      const auto* sm = static_cast<const SpanMask*>(c.resource.get());
      if (!sm) return false;
      x0 = std::round(c.rect.x), y0 = std::round(c.rect.y);
      x1 = x0 + static_cast<float>(sm->mask.width), y1 = y0 + static_cast<float>(sm->mask.height);
      break;
    }
    case CommandKind::Glyphs: {
      const auto* run = static_cast<const GlyphRun*>(c.resource.get());
      if (!run) return false;
      const float ox = std::round(c.rect.x), oy = std::round(c.rect.y);
      x0 = y0 = 3.0e38f;
      x1 = y1 = -3.0e38f;
      for (const auto& g : run->glyphs) {
        if (!g.mask) continue;
        const float gx = ox + static_cast<float>(g.x), gy = oy + static_cast<float>(g.y);
        x0 = std::min(x0, gx), y0 = std::min(y0, gy);
        x1 = std::max(x1, gx + static_cast<float>(g.mask->mask.width));
        y1 = std::max(y1, gy + static_cast<float>(g.mask->mask.height));
      }
      if (x1 < x0) {
        out = {};
        return true;
      }
      break;
    }
    case CommandKind::PushClip:
    case CommandKind::PopClip:
      return false;
  }
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
    return false;
  constexpr float kLimit = 1.0e6f;  // far past any frame: keeps the casts defined
  out = {static_cast<int>(std::floor(std::clamp(x0, -kLimit, kLimit))) - 1,
         static_cast<int>(std::floor(std::clamp(y0, -kLimit, kLimit))) - 1,
         static_cast<int>(std::ceil(std::clamp(x1, -kLimit, kLimit))) + 1,
         static_cast<int>(std::ceil(std::clamp(y1, -kLimit, kLimit))) + 1};
  return true;
}

bool SameCommand(const DrawCommand& a, const DrawList& la, const DrawCommand& b,
                 const DrawList& lb) {
  if (!(a == b)) return false;
  if (a.kind != CommandKind::Polygon) return true;
  // Equal ranges of points may hold different points.
  const auto& pa = la.points();
  const auto& pb = lb.points();
  if (a.first + a.count > pa.size() || b.first + b.count > pb.size()) return false;
  return std::equal(pa.begin() + a.first, pa.begin() + a.first + a.count, pb.begin() + b.first);
}

void Grow(PixelRegion& r, const PixelRegion& add) {
  if (add.Empty()) return;
  if (r.Empty()) {
    r = add;
    return;
  }
  r.x0 = std::min(r.x0, add.x0), r.y0 = std::min(r.y0, add.y0);
  r.x1 = std::max(r.x1, add.x1), r.y1 = std::max(r.y1, add.y1);
}

// The pixels that differ between frames of `before` and `after`, when the two lists hold
// the same sequence of commands except for some that changed in place (pieces travelling,
// a timer's text); false when the whole frame must be drawn.
bool ChangedRegion(const DrawList& before, const DrawList& after, PixelRegion& out) {
  const auto& a = before.commands();
  const auto& b = after.commands();
  if (a.size() != b.size()) return false;
  out = {};
  for (size_t i = 0; i < a.size(); ++i) {
    if (SameCommand(a[i], before, b[i], after)) continue;
    PixelRegion ra, rb;
    if (!Bounds(a[i], before, ra) || !Bounds(b[i], after, rb)) return false;
    Grow(out, ra);
    Grow(out, rb);
  }
  return true;
}

}  // namespace

bool FrameRenderer::Render(DrawList& list, int width, int height, Color clear) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  const bool sameFrame =
      valid_ && frame_.width == width && frame_.height == height && clear == lastClear_;
  if (sameFrame && list == last_) return false;
  // Most frames of a match change a few small things: only their pixels are drawn again.
  PixelRegion region;
  const bool partial = sameFrame && ChangedRegion(last_, list, region);
  region.x0 = std::max(region.x0, 0), region.y0 = std::max(region.y0, 0);
  region.x1 = std::min(region.x1, width), region.y1 = std::min(region.y1, height);
  if (partial && region.Empty()) {
    std::swap(list, last_);  // changes that paint nothing on screen
    return false;
  }
  if (frame_.width != width || frame_.height != height) {
    frame_.width = width;
    frame_.height = height;
    frame_.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  }
  const uint32_t c = PackPremultiplied(clear);
  raster_.Execute(list, frame_, &c, partial ? &region : nullptr);
  lastRegion_ = partial ? region : PixelRegion{0, 0, width, height};
  std::swap(list, last_);
  lastClear_ = clear;
  valid_ = true;
  return true;
}

}  // namespace tavlo::gfx
