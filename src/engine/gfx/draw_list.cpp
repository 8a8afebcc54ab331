/*
 * Records drawing calls as commands, in call order, and cuts coverage masks into runs before they
 * are drawn. Polygon points go into one array shared by the whole list, while masks, images and
 * glyph runs are held by shared pointer. Commands compare those pointers, not the contents, so
 * passing the same object each frame is what lets two lists come out equal.
 */
#include "engine/gfx/draw_list.h"

#include <algorithm>

namespace tavlo::gfx {

// The mask's alpha must hold width x height bytes, and its width must fit the 16-bit run bounds.
std::shared_ptr<const SpanMask> MakeSpanMask(CoverageMask mask) {
  // Runs shorter than these are not worth a run of their own: the blend kernels go
  // through a few empty or full pixels as fast as they fill, but each run costs a call.
  constexpr int kMinSolid = 32, kMinGap = 24;
  auto out = std::make_shared<SpanMask>();
  const int w = std::max(mask.width, 0), h = std::max(mask.height, 0);
  out->rowStart.reserve(static_cast<size_t>(h) + 1);
  // Blended runs that touch are joined, but only within the row: rowFirst keeps a run from growing
  // out of the row above. Partial pixels 0-3, full ones 3-13 and partial ones 13-15 become a
  // single blended run 0-15, since ten full pixels are too few for a solid run.
  auto add = [&](int a, int b, bool solid, size_t rowFirst) {
    if (a >= b) return;
    if (!solid && out->runs.size() > rowFirst && !out->runs.back().solid &&
        out->runs.back().end == a) {
      out->runs.back().end = static_cast<int16_t>(b);
      return;
    }
    out->runs.push_back({static_cast<int16_t>(a), static_cast<int16_t>(b), solid});
  };
  auto kindOf = [](uint8_t v) { return v == 0 ? 0 : v == 255 ? 2 : 1; };
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = mask.alpha.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
    const size_t rowFirst = out->runs.size();
    out->rowStart.push_back(static_cast<uint32_t>(rowFirst));
    int x = 0;
    while (x < w) {
      const int kind = kindOf(row[x]);
      int e = x + 1;
      while (e < w && kindOf(row[e]) == kind) ++e;
      // Empty stretches at either end of a row are dropped whatever their length, as is an inner
      // gap of 24 pixels or more.
      if (kind == 0) {
        // A short gap between covered pixels is blended through rather than split.
        if (e - x < kMinGap && out->runs.size() > rowFirst && e < w) add(x, e, false, rowFirst);
      } else {
        add(x, e, kind == 2 && e - x >= kMinSolid, rowFirst);
      }
      x = e;
    }
  }
  // One entry past the last row, so that row y + 1 can be read for the last row too.
  out->rowStart.push_back(static_cast<uint32_t>(out->runs.size()));
  // Moved only now, because the loop above reads its alpha.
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
  // Relies on Box appending exactly one command, which is then turned into a stroke; a width of 0
  // leaves it filled.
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
  // An index rather than a pointer, so it stays valid as points_ grows.
  c.first = static_cast<uint32_t>(points_.size());
  for (const auto& contour : contours) {
    points_.insert(points_.end(), contour.begin(), contour.end());
    // The last contour gets a break as well, and count includes them: two contours of four points
    // give a count of 10.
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
  // The size above is read through this pointer, so it is moved last. The type is erased here, and
  // kind tells readers what to cast it back to.
  c.resource = std::move(mask);
  Add(std::move(c));
}

void DrawList::Image(std::shared_ptr<const ImageRGBA> image, const RectF& dest, Color tint,
                     float alpha, bool opaque, bool smooth) {
  if (!image) return;
  DrawCommand c;
  c.kind = CommandKind::Image;
  c.rect = dest;
  c.paint = Paint::Solid(tint);
  c.alpha = alpha;
  c.opaque = opaque;
  c.smooth = smooth;
  c.resource = std::move(image);
  Add(std::move(c));
}

void DrawList::Glyphs(std::shared_ptr<const GlyphRun> run, Vec2 origin, const Paint& p,
                      float alpha) {
  if (!run || run->glyphs.empty()) return;
  DrawCommand c;
  c.kind = CommandKind::Glyphs;
  // Only the position is known here; the extent has to be worked out from the glyphs.
  c.rect = {origin.x, origin.y, 0.0f, 0.0f};
  c.paint = p;
  c.alpha = alpha;
  c.resource = std::move(run);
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
