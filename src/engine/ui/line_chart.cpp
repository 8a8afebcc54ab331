/*
 * Maps data points onto the node's rectangle and draws grid, axes, line and dots in that order.
 * SetPoints and SetVerticalRange keep both ranges non-empty, which lets ToLocal divide by them.
 * Update advances the progress that Draw uses to cut the line off; only DataChanged restarts it,
 * not SetPoints.
 */
#include "engine/ui/line_chart.h"

#include <algorithm>
#include <cmath>

#include "engine/core/frame_time.h"
#include "engine/ui/draw_context.h"

namespace tavlo::ui {

void LineChart::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  xMin_ = 0.0f;
  xMax_ = 1.0f;
  if (points_.empty()) return;
  const auto [lo, hi] =
      std::minmax_element(points_.begin(), points_.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
  if (hi->x > lo->x) {
    xMin_ = lo->x;
    xMax_ = hi->x;
  } else {
    // One distinct x would give a zero-wide range, so it is widened by one unit and the point sits
    // at the left edge.
    xMin_ = lo->x;
    xMax_ = lo->x + 1.0f;
  }
}

void LineChart::SetVerticalRange(float low, float high) {
  if (!std::isfinite(low)) low = 0.0f;
  if (!std::isfinite(high) || high <= low) high = low + 1.0f;
  yMin_ = low;
  yMax_ = high;
}

Vec2 LineChart::ToLocal(Vec2 data, const gfx::RectF& r) const {
  const float tx = (data.x - xMin_) / (xMax_ - xMin_);
  // Values outside the vertical range are flattened onto its edge; x is not clamped.
  const float ty = std::clamp((data.y - yMin_) / (yMax_ - yMin_), 0.0f, 1.0f);
  return {r.x + tx * r.w, r.y + ty * r.h};
}

void LineChart::Update() {
  if (progress_ >= 1.0f) return;
  const float dt = time().unscaledDeltaTime;
  progress_ = animationSeconds > 0.0f ? std::min(1.0f, progress_ + dt / animationSeconds) : 1.0f;
}

void LineChart::Draw(DrawContext& ctx) {
  const gfx::RectF r = ctx.rect();
  const float a = color.a;
  for (int i = 1; i <= gridLines; ++i) {
    // With three grid lines they lie at 1/4, 2/4 and 3/4 of the height.
    const float y = r.y + r.h * static_cast<float>(i) / static_cast<float>(gridLines + 1);
    ctx.Polyline({{r.x, y}, {r.Right(), y}}, 2.0f, gfx::Paint::Solid(gridColor), a);
  }
  ctx.Polyline({{r.x, r.Bottom()}, {r.x, r.y}, {r.Right(), r.y}}, 3.0f,
               gfx::Paint::Solid(axisColor), a);
  if (points_.empty()) return;
  // The line reaches as far right as the draw-in has come.
  const float reach = r.x + r.w * progress_;
  std::vector<Vec2> line;
  line.reserve(points_.size());
  for (size_t i = 0; i < points_.size(); ++i) {
    const Vec2 p = ToLocal(points_[i], r);
    if (p.x <= reach) {
      line.push_back(p);
      continue;
    }
    // The first point past the reach ends the line, so points must come in ascending x. The cut is
    // interpolated: from x 100 to 200 with the reach at 150, t is 0.5 and the line ends halfway up
    // the segment.
    if (!line.empty()) {
      const Vec2 q = line.back();
      const float t = (reach - q.x) / std::max(p.x - q.x, 1e-4f);
      line.push_back({reach, q.y + (p.y - q.y) * t});
    }
    break;
  }
  if (line.size() >= 2) ctx.Polyline(line, lineWidth, gfx::Paint::Solid(lineColor), a);
  if (pointRadius > 0.0f)
    for (size_t i = 0; i < points_.size(); ++i) {
      const Vec2 p = ToLocal(points_[i], r);
      if (p.x <= reach + 1e-3f) ctx.Circle(p, pointRadius, gfx::Paint::Solid(lineColor), a);
    }
}

}  // namespace tavlo::ui
