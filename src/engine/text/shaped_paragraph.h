#pragma once
// One paragraph (no hard line breaks inside) shaped once, in fractions of the em, so it
// can be broken into lines and placed at any size without shaping again. Runs share a
// font, a script and a bidirectional level; each run's glyphs are in visual order.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/text/font.h"

namespace tavlo::text {

struct ShapedGlyph {
  uint32_t glyphId = 0;
  uint32_t cluster = 0;  // index of the first code point it draws
  float advance = 0.0f;  // em
  float xOffset = 0.0f;  // em
  float yOffset = 0.0f;  // em, upwards
};

struct ShapedRun {
  uint32_t begin = 0;  // code point range
  uint32_t end = 0;
  uint8_t level = 0;  // odd: right to left
  Font* font = nullptr;
  std::vector<ShapedGlyph> glyphs;
};

struct ShapedParagraph {
  std::vector<char32_t> text;
  std::vector<ShapedRun> runs;
  std::vector<float> advance;      // per code point, em (0 inside a cluster)
  std::vector<bool> clusterStart;  // a line may only begin where a cluster begins
  std::vector<bool> breakBefore;   // word or character break allowed before this point
  std::vector<char32_t> missing;   // characters no font of the chain covers
  uint8_t baseLevel = 0;
};

// Shapes `text` with the first font of `chain` that covers each character. Marks, spaces
// and punctuation stay in the font of the character before them when it covers them.
ShapedParagraph ShapeParagraph(std::span<const char32_t> text, std::span<Font* const> chain,
                               const std::string& language);

}  // namespace tavlo::text
