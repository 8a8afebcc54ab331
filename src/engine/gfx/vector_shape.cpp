/*
 * Flattens drawn paths into point lists and turns those into coverage masks at a given pixel size.
 * Path calls append to the last contour until one of them ends it, and the winding then decides
 * whether it fills or cuts. VectorShape holds the contours in unit coordinates; MaskFor scales
 * them, rasterizes them with a one pixel border and remembers the result by width, height and
 * outline.
 */
#include "engine/gfx/vector_shape.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/gfx/polygon_mask.h"

namespace tavlo::gfx {
namespace {

constexpr int kCurveSteps = 16;
constexpr size_t kCachedSizes = 12;
constexpr float kPi = 3.14159265358979f;

// Turns a contour to run clockwise on screen (y down: a positive signed area), or the
// other way for a hole, so overlapping parts unite and holes cut whatever order the
// points were given in.
void Orient(std::vector<Vec2>& c, bool clockwise) {
  float area = 0.0f;
  for (size_t i = 0; i < c.size(); ++i) {
    const Vec2 a = c[i], b = c[(i + 1) % c.size()];
    area += a.x * b.y - b.x * a.y;
  }
  // The sum is twice the signed area: (0,0), (1,0), (1,1), (0,1) gives 2, so that square stays as
  // given for a filled part and is reversed for a hole.
  if ((area > 0.0f) != clockwise) std::reverse(c.begin(), c.end());
}

}  // namespace

std::vector<Vec2>& Path::Current() {
  if (!open_ || contours_.empty()) {
    contours_.emplace_back();
    open_ = true;
  }
  return contours_.back();
}

Path& Path::MoveTo(Vec2 p) {
  contours_.emplace_back();
  open_ = true;
  contours_.back().push_back(p);
  return *this;
}

Path& Path::LineTo(Vec2 p) {
  Current().push_back(p);
  return *this;
}

Path& Path::QuadTo(Vec2 c, Vec2 p) {
  auto& cur = Current();
  // With no point drawn yet the control point serves as the start; otherwise the start is already
  // in the contour, so the loop begins at 1 rather than repeating it.
  const Vec2 a = cur.empty() ? c : cur.back();
  for (int i = 1; i <= kCurveSteps; ++i) {
    const float t = static_cast<float>(i) / kCurveSteps, u = 1 - t;
    cur.push_back(a * (u * u) + c * (2 * u * t) + p * (t * t));
  }
  return *this;
}

Path& Path::CubicTo(Vec2 c1, Vec2 c2, Vec2 p) {
  auto& cur = Current();
  const Vec2 a = cur.empty() ? c1 : cur.back();
  for (int i = 1; i <= kCurveSteps; ++i) {
    const float t = static_cast<float>(i) / kCurveSteps, u = 1 - t;
    cur.push_back(a * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p * (t * t * t));
  }
  return *this;
}

Path& Path::ArcTo(Vec2 centre, Vec2 radius, float from, float to) {
  auto& cur = Current();
  // A full turn takes 48 steps and a quarter turn 12, with at least 4 for short arcs.
  const int steps = std::max(4, static_cast<int>(std::fabs(to - from) / (2 * kPi) * 48));
  for (int i = 0; i <= steps; ++i) {
    const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
    cur.push_back({centre.x + radius.x * std::cos(a), centre.y + radius.y * std::sin(a)});
  }
  return *this;
}

Path& Path::Close() {
  // A contour that has already ended is left alone, so a finished hole keeps its winding when the
  // next shape calls Close.
  if (open_ && !contours_.empty()) Orient(contours_.back(), true);
  open_ = false;
  return *this;
}

Path& Path::Ellipse(Vec2 centre, Vec2 radius, bool hole) {
  Close();
  ArcTo(centre, radius, 0, 2 * kPi);
  Orient(contours_.back(), !hole);
  open_ = false;
  return *this;
}

Path& Path::Rect(Vec2 p, Vec2 s, bool hole) {
  return Polygon({p, {p.x + s.x, p.y}, p + s, {p.x, p.y + s.y}}, hole);
}

Path& Path::RoundRect(Vec2 p, Vec2 s, float r, bool hole) {
  r = std::min({r, s.x * 0.5f, s.y * 0.5f});
  Close();
  // The first arc opens a new contour and the other three extend it; the straight sides come from
  // joining each arc's end to the next one's start.
  ArcTo({p.x + s.x - r, p.y + r}, {r, r}, -kPi / 2, 0);
  ArcTo({p.x + s.x - r, p.y + s.y - r}, {r, r}, 0, kPi / 2);
  ArcTo({p.x + r, p.y + s.y - r}, {r, r}, kPi / 2, kPi);
  ArcTo({p.x + r, p.y + r}, {r, r}, kPi, 1.5f * kPi);
  Orient(contours_.back(), !hole);
  open_ = false;
  return *this;
}

Path& Path::Polygon(const std::vector<Vec2>& points, bool hole) {
  Close();
  contours_.push_back(points);
  Orient(contours_.back(), !hole);
  return *this;
}

Path& Path::MirrorX(float axis) {
  Close();
  // The count is taken first because the loop appends to the same list and would otherwise go on
  // to mirror its own output.
  const size_t n = contours_.size();
  for (size_t i = 0; i < n; ++i) {
    std::vector<Vec2> m = contours_[i];
    for (Vec2& p : m) p.x = 2 * axis - p.x;
    std::reverse(m.begin(), m.end());  // a mirror flips the winding; turn it back
    contours_.push_back(std::move(m));
  }
  return *this;
}

std::vector<std::vector<Vec2>> VectorShape::ContoursIn(Vec2 topLeft, Vec2 size) const {
  std::vector<std::vector<Vec2>> out = contours_;
  for (auto& c : out)
    for (Vec2& p : c) p = {topLeft.x + p.x * size.x, topLeft.y + p.y * size.y};
  return out;
}

std::shared_ptr<const SpanMask> VectorShape::MaskFor(int w, int h, int outline) const {
  w = std::clamp(w, 1, 4096);
  h = std::clamp(h, 1, 4096);
  outline = std::clamp(outline, 0, 64);
  const auto key = std::make_tuple(w, h, outline);
  if (lastMask_ && key == lastKey_) return lastMask_;  // the usual case: the same size again
  if (auto it = cache_.find(key); it != cache_.end()) {
    lastKey_ = key;
    lastMask_ = it->second;
    return it->second;
  }
  // Rasterized in a box one pixel larger on each side so edges are never cut.
  auto contours = ContoursIn({1.0f, 1.0f}, {static_cast<float>(w), static_cast<float>(h)});
  contours.push_back({{0, 0}, {0, 0}});  // pins the mask's origin at (0, 0)
  // Encloses no area but stretches the bounds to the far corner: a 10 x 10 shape covers 1 to 11 in
  // a 12 x 12 box.
  contours.push_back({{static_cast<float>(w + 2), static_cast<float>(h + 2)},
                      {static_cast<float>(w + 2), static_cast<float>(h + 2)}});
  PolygonMask pm = RasterizePolygon(contours);
  CoverageMask mask = std::move(pm.mask);
  if (outline > 0) mask = DilateMask(mask, outline);
  auto sm = MakeSpanMask(std::move(mask));
  // The size stored longest ago goes first, however recently it was used; callers still holding
  // its mask keep it alive through their shared pointer.
  if (cacheOrder_.size() >= kCachedSizes) {
    cache_.erase(cacheOrder_.front());
    cacheOrder_.erase(cacheOrder_.begin());
  }
  cache_[key] = sm;
  cacheOrder_.push_back(key);
  lastKey_ = key;
  lastMask_ = sm;
  return sm;
}

}  // namespace tavlo::gfx
