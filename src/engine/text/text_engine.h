#pragma once
// The text interface: turns a UTF-8 string into positioned glyph coverage masks inside a
// box. Natively it shapes with HarfBuzz and rasterizes with FreeType; the web build may
// put the browser's own text rasterizer behind the same interface.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/gfx/image.h"

namespace tavlo::text {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
  float size = 32.0f;       // pixels per em
  HAlign hAlign = HAlign::Center;
  VAlign vAlign = VAlign::Middle;
  bool wrap = true;         // break lines to fit the box width
  bool shrinkToFit = false; // lower the size (down to minSize) until the text fits the box
  float minSize = 8.0f;
  float lineSpacing = 1.0f; // multiple of the font's line height
  bool bold = false;
};

struct PlacedGlyph {
  std::shared_ptr<const gfx::CoverageMask> mask;  // shared with the glyph cache
  float x = 0.0f;  // top-left of the mask, in pixels from the box's top-left
  float y = 0.0f;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  float width = 0.0f;   // extent of the laid-out lines
  float height = 0.0f;
  float usedSize = 0.0f;
  int lineCount = 0;
};

class TextEngine {
 public:
  virtual ~TextEngine() = default;
  virtual TextLayout Layout(std::string_view utf8, Vec2 box, const TextStyle& style) = 0;
};

}  // namespace tavlo::text
