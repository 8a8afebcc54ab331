#pragma once
// Pictures drawn by code: closed contours in a unit box (0..1 across and down), built
// with a small path API, and turned into anti-aliased coverage masks once per pixel size
// (the masks are kept, so a shape drawn every frame is rasterized only when its size
// changes).
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/gfx/draw_list.h"

namespace tavlo::gfx {

class Path {
 public:
  Path& MoveTo(Vec2 p);
  Path& LineTo(Vec2 p);
  Path& QuadTo(Vec2 control, Vec2 p);
  Path& CubicTo(Vec2 c1, Vec2 c2, Vec2 p);
  // An arc of the circle around `centre` from angle `from` to `to` (radians, 0 along +x,
  // increasing clockwise on screen since y points down), joined to the current point.
  Path& ArcTo(Vec2 centre, Vec2 radius, float from, float to);
  // Ends the contour begun by MoveTo (turned clockwise: a filled part).
  Path& Close();
  // Whole closed shapes; each fills, or with `hole` cuts out of what it overlaps.
  Path& Ellipse(Vec2 centre, Vec2 radius, bool hole = false);
  Path& Rect(Vec2 topLeft, Vec2 size, bool hole = false);
  Path& RoundRect(Vec2 topLeft, Vec2 size, float radius, bool hole = false);
  Path& Polygon(const std::vector<Vec2>& points, bool hole = false);
  // The mirror image of this path's contours about x = `axis` (for symmetric shapes: draw
  // half, mirror it); the mirrored contours keep the winding of the originals.
  Path& MirrorX(float axis = 0.5f);

  const std::vector<std::vector<Vec2>>& contours() const { return contours_; }

 private:
  std::vector<Vec2>& Current();
  std::vector<std::vector<Vec2>> contours_;
  bool open_ = false;
};

class VectorShape {
 public:
  explicit VectorShape(Path path) : contours_(path.contours()) {}
  explicit VectorShape(std::vector<std::vector<Vec2>> contours) : contours_(std::move(contours)) {}

  // The shape stretched over w x h pixels (grown by `outline` pixels on every side when
  // asked: the outline drawn beneath the shape). Kept for the few sizes last asked for.
  std::shared_ptr<const SpanMask> MaskFor(int w, int h, int outline = 0) const;
  // The contours in pixels of a w x h box at `topLeft`.
  std::vector<std::vector<Vec2>> ContoursIn(Vec2 topLeft, Vec2 size) const;
  const std::vector<std::vector<Vec2>>& contours() const { return contours_; }

 private:
  std::vector<std::vector<Vec2>> contours_;
  mutable std::map<std::tuple<int, int, int>, std::shared_ptr<const SpanMask>> cache_;
  mutable std::vector<std::tuple<int, int, int>> cacheOrder_;
  mutable std::tuple<int, int, int> lastKey_{};
  mutable std::shared_ptr<const SpanMask> lastMask_;
};

}  // namespace tavlo::gfx
