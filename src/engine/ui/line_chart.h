#pragma once
// LineChart: a chart of one line series over its axes. The points are in data units; the
// axes map them onto the node's rectangle. When the data changes the line draws in from
// the left over `animationSeconds` (unscaled time), then stays.
#include <vector>

#include "engine/ui/graphic.h"

namespace tavlo::ui {

class LineChart : public Graphic {
 public:
  Color lineColor{0.98f, 0.78f, 0.26f, 1.0f};
  Color axisColor{0.70f, 0.72f, 0.78f, 1.0f};
  Color gridColor{1.0f, 1.0f, 1.0f, 0.12f};
  float lineWidth = 6.0f;    // local units
  float pointRadius = 8.0f;  // local units; 0 draws no dots
  int gridLines = 3;         // horizontal lines between the axis's ends
  float animationSeconds = 0.5f;

  LineChart() { raycastTarget = false; }

  const std::vector<Vec2>& Points() const { return points_; }
  float YMin() const { return yMin_; }
  float YMax() const { return yMax_; }
  // The horizontal axis runs from the first point's x to the last one's (0 to 1 without
  // two distinct values).
  void SetPoints(std::vector<Vec2> points);
  // An empty or turned range is widened to one unit above `low`.
  void SetVerticalRange(float low, float high);
  // The data changed: draw the line in again.
  void DataChanged() { progress_ = animationSeconds > 0.0f ? 0.0f : 1.0f; }
  // 0 when the line starts drawing in, 1 once it is whole.
  float Progress() const { return progress_; }

  void Draw(DrawContext& ctx) override;
  // Where a data point lies in the node's rectangle (local units).
  Vec2 ToLocal(Vec2 data, const gfx::RectF& rect) const;

 protected:
  void Update() override;

 private:
  std::vector<Vec2> points_;
  float xMin_ = 0.0f, xMax_ = 1.0f;
  float yMin_ = 0.0f, yMax_ = 1.0f;
  float progress_ = 1.0f;
};

}  // namespace tavlo::ui
