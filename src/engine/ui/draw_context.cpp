/*
 * Turns drawing calls in a node's local units into commands in screen pixels on the draw list.
 * Points go through the node's map, lengths through its average scale, and colours and alpha are
 * multiplied by the node's own. Boxes and shapes use direct commands while the node is not turned
 * and otherwise become polygons, the route polylines take too.
 */
#include "engine/ui/draw_context.h"

#include <algorithm>
#include <cmath>

namespace tavlo::ui {
namespace {

std::vector<Vec2> RectCorners(const gfx::RectF& r) {
  return {{r.x, r.y}, {r.x, r.Bottom()}, {r.Right(), r.Bottom()}, {r.Right(), r.y}};
}

}  // namespace

// The y flip can swap top and bottom, so the extremes are searched for instead of mapping two
// corners. A turned rectangle gives its bounding box.
gfx::RectF DrawContext::ScreenRect(const gfx::RectF& local) const {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vec2 p : RectCorners(local)) {
    const Vec2 s = ToScreen(p);
    x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// The lengths of the map's two columns are the pixel sizes of one unit along x and y, whatever the
// rotation. Uneven scales are averaged: 2 and 4 give 3, so a radius of 10 becomes 30 pixels.
float DrawContext::PixelsPerUnit() const {
  const float sx = std::sqrt(toScreen_.a * toScreen_.a + toScreen_.b * toScreen_.b);
  const float sy = std::sqrt(toScreen_.c * toScreen_.c + toScreen_.d * toScreen_.d);
  return 0.5f * (sx + sy);
}

static Color Times(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

gfx::Paint DrawContext::ToScreen(const gfx::Paint& p) const {
  gfx::Paint out = p;
  out.color = Times(p.color, tint_);
  out.color2 = Times(p.color2, tint_);
  if (p.kind == gfx::Paint::Kind::Linear) {
    out.from = ToScreen(p.from);
    out.to = ToScreen(p.to);
  } else if (p.kind == gfx::Paint::Kind::Radial) {
    out.from = ToScreen(p.from);
    // For a radial paint, to.x is a radius and not a point, so it is scaled without the map's
    // translation.
    out.to = {p.to.x * PixelsPerUnit(), 0.0f};
  }
  return out;
}

void DrawContext::Box(const gfx::RectF& r, float radius, const gfx::Paint& p, float alpha,
                      gfx::Fill fill) {
  StrokeBox(r, radius, 0.0f, p, alpha, fill);
}

void DrawContext::StrokeBox(const gfx::RectF& r, float radius, float width, const gfx::Paint& p,
                            float alpha, gfx::Fill fill) {
  const float a = alpha * alpha_;
  if (toScreen_.AxisAligned()) {
    const float ppu = PixelsPerUnit();
    if (width > 0.0f)
      list_.StrokeBox(ScreenRect(r), radius * ppu, width * ppu, ToScreen(p), a, fill);
    else
      list_.Box(ScreenRect(r), radius * ppu, ToScreen(p), a, fill);
    return;
  }
  // Turned: as a polygon (partial fills are not drawn turned).
  gfx::Path path;
  path.RoundRect({r.x, r.y}, {r.w, r.h}, radius);
  // No inner outline is added once the two strokes fill the shorter side: a box 10 high with a
  // stroke of 5 has no interior left. The inner radius shrinks by the stroke width to keep the
  // corners evenly thick.
  if (width > 0.0f && width * 2 < std::min(r.w, r.h))
    path.RoundRect({r.x + width, r.y + width}, {r.w - 2 * width, r.h - 2 * width},
                   std::max(0.0f, radius - width), true);
  // Passes the plain alpha, since Polygon multiplies by the node's alpha itself; passing `a` would
  // apply it twice.
  Polygon(path.contours(), p, alpha);
}

void DrawContext::Circle(Vec2 c, float radius, const gfx::Paint& p, float alpha, gfx::Fill fill) {
  const float ppu = PixelsPerUnit();
  list_.Circle(ToScreen(c), radius * ppu, ToScreen(p), alpha * alpha_, fill);
}

void DrawContext::Ring(Vec2 c, float radius, float width, const gfx::Paint& p, float alpha,
                       gfx::Fill fill) {
  const float ppu = PixelsPerUnit();
  list_.Ring(ToScreen(c), radius * ppu, width * ppu, ToScreen(p), alpha * alpha_, fill);
}

void DrawContext::Polygon(const std::vector<std::vector<Vec2>>& contours, const gfx::Paint& p,
                          float alpha) {
  // Works on a copy, as the caller's contours must stay in local units.
  std::vector<std::vector<Vec2>> screen = contours;
  for (auto& c : screen)
    for (Vec2& v : c) v = ToScreen(v);
  list_.Polygon(screen, ToScreen(p), alpha * alpha_);
}

// Builds a rectangle for each segment and a 16-sided disc at each inner point, then draws them as
// one polygon, so a translucent line is not darker at its joints. The two ends stay flat.
void DrawContext::Polyline(const std::vector<Vec2>& points, float width, const gfx::Paint& p,
                           float alpha) {
  if (points.size() < 2 || width <= 0.0f) return;
  std::vector<std::vector<Vec2>> parts;
  // Every part runs the same way round, so overlaps unite instead of cancelling.
  auto oriented = [](std::vector<Vec2> c) {
    // The sum is twice the signed area, so its sign tells which way round the contour runs.
    float area = 0.0f;
    for (size_t i = 0; i < c.size(); ++i) {
      const Vec2 a = c[i], b = c[(i + 1) % c.size()];
      area += a.x * b.y - b.x * a.y;
    }
    if (area < 0.0f) std::reverse(c.begin(), c.end());
    return c;
  };
  const float h = width * 0.5f;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vec2 a = points[i], b = points[i + 1];
    const Vec2 d = b - a;
    const float len = d.Length();
    // Repeated points have no direction, and dividing by their length would give NaN.
    if (len <= 1e-6f) continue;
    // The normal scaled to half the width: a segment along (10, 0) with width 4 gives (0, 2), so
    // the rectangle reaches 2 units to each side.
    const Vec2 n{-d.y / len * h, d.x / len * h};
    parts.push_back(oriented({a + n, b + n, b - n, a - n}));
  }
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    std::vector<Vec2> joint;
    for (int k = 0; k < 16; ++k) {
      const float t = static_cast<float>(k) * 3.14159265f / 8.0f;
      joint.push_back({points[i].x + h * std::cos(t), points[i].y + h * std::sin(t)});
    }
    parts.push_back(oriented(std::move(joint)));
  }
  Polygon(parts, p, alpha);
}

void DrawContext::Shape(const gfx::VectorShape& shape, const gfx::RectF& r, const gfx::Paint& p,
                        float alpha, gfx::Fill fill, int outlinePixels) {
  // A positive a and negative d mean upright on screen, because local y runs up and screen y down.
  // Only then does an unturned mask fit.
  if (toScreen_.AxisAligned() && toScreen_.a > 0.0f && toScreen_.d < 0.0f) {
    const gfx::RectF s = ScreenRect(r);
    // Masks come in whole pixels, so a side of 40.4 becomes 40, and one under half a pixel draws
    // nothing.
    const int w = static_cast<int>(std::lround(s.w));
    const int h = static_cast<int>(std::lround(s.h));
    if (w <= 0 || h <= 0) return;
    auto mask = shape.MaskFor(w, h, outlinePixels);
    // The mask is placed this far up and left to leave room for its border: with outlinePixels 2
    // and s.x 10.3, it starts at 10 - 3 = 7.
    const float margin = 1.0f + static_cast<float>(outlinePixels);
    list_.Mask(mask, {std::round(s.x) - margin, std::round(s.y) - margin}, ToScreen(p),
               alpha * alpha_, fill);
    return;
  }
  // Turned or mirrored: straight from the contours (the unit box's y runs down).
  auto contours = shape.contours();
  for (auto& c : contours)
    for (Vec2& v : c) v = {r.x + v.x * r.w, r.y + (1.0f - v.y) * r.h};
  Polygon(contours, p, alpha);
}

void DrawContext::Image(std::shared_ptr<const gfx::ImageRGBA> image, const gfx::RectF& r,
                        Color tint, float alpha, bool opaque, bool smooth) {
  const Color t = Times(tint, tint_);
  // The caller's opaque flag holds only while the node's alpha and the combined tint are full,
  // since a faded image must blend with what lies beneath.
  list_.Image(std::move(image), ScreenRect(r), t, alpha * alpha_,
              opaque && alpha_ >= 1.0f && t.a >= 1.0f, smooth);
}

}  // namespace tavlo::ui
