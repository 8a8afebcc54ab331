#pragma once
// The draw list: what one frame shows, as plain commands in screen pixels (origin top
// left, y down), in the order they are painted. It is rebuilt from the scene every frame
// and compared with the previous one, so a frame where nothing changed is never drawn.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/gfx/image.h"

namespace tavlo::gfx {

struct RectF {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;
  constexpr bool operator==(const RectF&) const = default;
  constexpr float Right() const { return x + w; }
  constexpr float Bottom() const { return y + h; }
  constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h;
  }
};

// How a shape is coloured: one colour, or a two-colour linear or radial ramp.
struct Paint {
  enum class Kind : uint8_t { Solid, Linear, Radial };
  Kind kind = Kind::Solid;
  Color color = Color::White();   // the solid colour, or the ramp's start
  Color color2 = Color::White();  // the ramp's end
  Vec2 from;                      // linear: start point; radial: centre
  Vec2 to;                        // linear: end point; radial: (radius, unused)
  constexpr bool operator==(const Paint&) const = default;

  static Paint Solid(Color c) { return {Kind::Solid, c, c, {}, {}}; }
  static Paint Linear(Vec2 a, Color ca, Vec2 b, Color cb) { return {Kind::Linear, ca, cb, a, b}; }
  static Paint Radial(Vec2 centre, float radius, Color inner, Color outer) {
    return {Kind::Radial, inner, outer, centre, {radius, 0.0f}};
  }
};

// Partial fills, as a cooldown ring or a progress bar shows them.
enum class FillMethod : uint8_t { None, Horizontal, Vertical, Radial360 };

struct Fill {
  FillMethod method = FillMethod::None;
  float amount = 1.0f;  // 0..1
  // Horizontal: from the right instead of the left; vertical: from the top instead of the
  // bottom; radial: counter-clockwise instead of clockwise (always starting at the top).
  bool reverse = false;
  constexpr bool operator==(const Fill&) const = default;
  bool Full() const { return method == FillMethod::None || amount >= 1.0f; }
};

// A cached coverage mask split, row by row, into runs: empty stretches are left out,
// fully covered ones are filled without reading coverage, and only the rest (edges, small
// gaps) is blended pixel by pixel. A ring's hole or the space between glyph strokes then
// costs nothing.
struct SpanMask {
  struct Run {
    int16_t start = 0, end = 0;
    bool solid = false;
  };
  CoverageMask mask;
  std::vector<uint32_t> rowStart;  // runs of row y: [rowStart[y], rowStart[y + 1])
  std::vector<Run> runs;
};
std::shared_ptr<const SpanMask> MakeSpanMask(CoverageMask mask);

// Shaped text: glyph masks placed relative to the run's origin. Made when the text's
// layout changes and kept, so a line of text is one command however many glyphs it has.
struct GlyphRun {
  struct Glyph {
    std::shared_ptr<const SpanMask> mask;
    int x = 0, y = 0;
  };
  std::vector<Glyph> glyphs;
};

enum class CommandKind : uint8_t { Box, Polygon, Mask, Image, PushClip, PopClip, Glyphs };

struct DrawCommand {
  CommandKind kind = CommandKind::Box;
  // Box: the box. Mask and Image: where they go (a mask is drawn at its own size, at the
  // rounded position). PushClip: the clip rectangle (intersected with the current one).
  RectF rect;
  float radius = 0.0f;       // Box: corner radius (half the smaller side makes a circle)
  float strokeWidth = 0.0f;  // Box: 0 fills, otherwise a stroke of this width inside the box
  Paint paint;               // Image: the tint
  float alpha = 1.0f;
  Fill fill;
  Vec2 fillCentre;                // radial fill: the centre, in pixels
  uint32_t first = 0, count = 0;  // Polygon: the range of DrawList::points; contours split by
                                  // DrawList::kContourBreak
  bool opaque = false;            // Image: every pixel has alpha 255 (a blurred backdrop)
  bool smooth = false;            // Image: scaled bilinearly, not to the nearest pixel
  std::shared_ptr<const void> resource;  // Mask: SpanMask; Image: ImageRGBA; Glyphs: GlyphRun
  bool operator==(const DrawCommand&) const = default;
};

class DrawList {
 public:
  // Marks the end of one contour inside a polygon's points.
  static constexpr float kContourBreak = 3.0e38f;

  void Clear() {
    commands_.clear();
    points_.clear();
  }
  void Box(const RectF& r, float radius, const Paint& p, float alpha = 1.0f, Fill fill = {});
  void StrokeBox(const RectF& r, float radius, float width, const Paint& p, float alpha = 1.0f,
                 Fill fill = {});
  void Circle(Vec2 centre, float radius, const Paint& p, float alpha = 1.0f, Fill fill = {});
  void Ring(Vec2 centre, float radius, float width, const Paint& p, float alpha = 1.0f,
            Fill fill = {});
  // One or more closed contours (non-zero winding; a hole runs the other way round).
  void Polygon(const std::vector<std::vector<Vec2>>& contours, const Paint& p, float alpha = 1.0f);
  void Mask(std::shared_ptr<const SpanMask> mask, Vec2 topLeft, const Paint& p, float alpha = 1.0f,
            Fill fill = {});
  // A glyph run with its origin at `origin` (rounded to whole pixels).
  void Glyphs(std::shared_ptr<const GlyphRun> run, Vec2 origin, const Paint& p, float alpha = 1.0f);
  // `smooth`: scaled bilinearly (a small blurred backdrop shown at full size).
  void Image(std::shared_ptr<const ImageRGBA> image, const RectF& dest, Color tint = Color::White(),
             float alpha = 1.0f, bool opaque = false, bool smooth = false);
  void PushClip(const RectF& r);
  void PopClip();

  DrawCommand& Add(DrawCommand c) { return commands_.emplace_back(std::move(c)); }
  const std::vector<DrawCommand>& commands() const { return commands_; }
  const std::vector<Vec2>& points() const { return points_; }
  size_t size() const { return commands_.size(); }
  bool operator==(const DrawList&) const = default;

 private:
  std::vector<DrawCommand> commands_;
  std::vector<Vec2> points_;
};

}  // namespace tavlo::gfx
