#include "engine/gfx/draw_list.h"

#include <algorithm>

namespace tavlo::gfx {

std::shared_ptr<const SpanMask> MakeSpanMask(CoverageMask mask) {
  auto out = std::make_shared<SpanMask>();
  out->rows.resize(static_cast<size_t>(std::max(mask.height, 0)));
  for (int y = 0; y < mask.height; ++y) {
    const uint8_t* row =
        mask.alpha.data() + static_cast<size_t>(y) * static_cast<size_t>(mask.width);
    SpanMask::Row& r = out->rows[static_cast<size_t>(y)];
    int first = 0, end = mask.width;
    while (first < end && row[first] == 0) ++first;
    while (end > first && row[end - 1] == 0) --end;
    int bestA = 0, bestB = 0;
    for (int x = first; x < end;) {
      if (row[x] != 255) {
        ++x;
        continue;
      }
      int run = x;
      while (run < end && row[run] == 255) ++run;
      if (run - x > bestB - bestA) bestA = x, bestB = run;
      x = run;
    }
    r.first = static_cast<int16_t>(first);
    r.end = static_cast<int16_t>(end);
    r.solidFirst = static_cast<int16_t>(bestA);
    r.solidEnd = static_cast<int16_t>(bestB);
  }
  out->mask = std::move(mask);
  return out;
}

void DrawList::Box(const RectF& r, float radius, const Paint& p, float alpha, Fill fill) {
  DrawCommand c;
  c.kind = CommandKind::Box;
  c.rect = r;
  c.radius = radius;
  c.paint = p;
  c.alpha = alpha;
  c.fill = fill;
  c.fillCentre = {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  Add(std::move(c));
}

void DrawList::StrokeBox(const RectF& r, float radius, float width, const Paint& p, float alpha,
                         Fill fill) {
  Box(r, radius, p, alpha, fill);
  commands_.back().strokeWidth = width;
}

void DrawList::Circle(Vec2 c, float radius, const Paint& p, float alpha, Fill fill) {
  Box({c.x - radius, c.y - radius, radius * 2, radius * 2}, radius, p, alpha, fill);
}

void DrawList::Ring(Vec2 c, float radius, float width, const Paint& p, float alpha, Fill fill) {
  StrokeBox({c.x - radius, c.y - radius, radius * 2, radius * 2}, radius, width, p, alpha, fill);
}

void DrawList::Polygon(const std::vector<std::vector<Vec2>>& contours, const Paint& p,
                       float alpha) {
  DrawCommand c;
  c.kind = CommandKind::Polygon;
  c.paint = p;
  c.alpha = alpha;
  c.first = static_cast<uint32_t>(points_.size());
  for (const auto& contour : contours) {
    points_.insert(points_.end(), contour.begin(), contour.end());
    points_.push_back({kContourBreak, kContourBreak});
  }
  c.count = static_cast<uint32_t>(points_.size()) - c.first;
  Add(std::move(c));
}

void DrawList::Mask(std::shared_ptr<const SpanMask> mask, Vec2 topLeft, const Paint& p, float alpha,
                    Fill fill) {
  if (!mask) return;
  DrawCommand c;
  c.kind = CommandKind::Mask;
  c.rect = {topLeft.x, topLeft.y, static_cast<float>(mask->mask.width),
            static_cast<float>(mask->mask.height)};
  c.paint = p;
  c.alpha = alpha;
  c.fill = fill;
  c.fillCentre = {c.rect.x + c.rect.w * 0.5f, c.rect.y + c.rect.h * 0.5f};
  c.resource = std::move(mask);
  Add(std::move(c));
}

void DrawList::Image(std::shared_ptr<const ImageRGBA> image, const RectF& dest, Color tint,
                     float alpha, bool opaque) {
  if (!image) return;
  DrawCommand c;
  c.kind = CommandKind::Image;
  c.rect = dest;
  c.paint = Paint::Solid(tint);
  c.alpha = alpha;
  c.opaque = opaque;
  c.resource = std::move(image);
  Add(std::move(c));
}

void DrawList::PushClip(const RectF& r) {
  DrawCommand c;
  c.kind = CommandKind::PushClip;
  c.rect = r;
  Add(std::move(c));
}

void DrawList::PopClip() {
  DrawCommand c;
  c.kind = CommandKind::PopClip;
  Add(std::move(c));
}

}  // namespace tavlo::gfx
