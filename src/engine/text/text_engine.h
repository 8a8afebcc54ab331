#pragma once
// The text interface: turns a UTF-8 string into positioned glyph coverage masks inside a
// box. Natively it shapes with HarfBuzz and rasterizes with FreeType; the web build may
// put the browser's own text rasterizer behind the same interface.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/gfx/image.h"

namespace tavlo::text {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
  float size = 32.0f;  // pixels per em
  HAlign hAlign = HAlign::Center;
  VAlign vAlign = VAlign::Middle;
  bool wrap = true;          // break lines to fit the box width
  bool shrinkToFit = false;  // lower the size (down to minSize) until the text fits the box
  float minSize = 8.0f;
  float lineSpacing = 1.0f;  // multiple of the font's line height
  bool bold = false;
  // A language tag such as "ja", "zh-TW" or "ar": it picks the regional forms of Han
  // characters and the language's shaping rules. Empty means the engine's default.
  std::string language;
  // Left and right swap for a paragraph that reads right to left, so text aligned to the
  // start of its line stays at the start in Arabic.
  bool naturalAlign = false;
};

struct PlacedGlyph {
  std::shared_ptr<const gfx::CoverageMask> mask;  // shared with the glyph cache; never empty
  float x = 0.0f;  // top-left of the mask, in pixels from the box's top-left
  float y = 0.0f;
  uint32_t glyphId = 0;  // the font's glyph index (0 is the font's "missing glyph" box)
  uint32_t cluster = 0;  // byte offset in the source text of the first character it draws
  int line = 0;
};

// One laid-out line. Glyphs without ink (spaces) are not placed, so a line may own none.
struct TextLine {
  float x = 0.0f;         // left edge of the line's advance box, from the box's left
  float baseline = 0.0f;  // from the box's top
  float width = 0.0f;     // advance width, trailing spaces excluded
  float height = 0.0f;
  uint32_t textBegin = 0;  // byte range of the source text on this line
  uint32_t textEnd = 0;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  float width = 0.0f;  // extent of the laid-out lines
  float height = 0.0f;
  float usedSize = 0.0f;
  int lineCount = 0;
  std::vector<TextLine> lines;
  int missingGlyphs = 0;  // characters no font could draw (shown as the missing-glyph box)
};

class TextEngine {
 public:
  virtual ~TextEngine() = default;
  virtual TextLayout Layout(std::string_view utf8, Vec2 box, const TextStyle& style) = 0;
};

}  // namespace tavlo::text
