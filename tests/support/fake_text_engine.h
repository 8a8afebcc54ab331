#pragma once
// A stand-in text engine for tests: every non-space character is a solid block 0.55 em
// wide and 0.7 em high, laid out on one line with the style's alignment. Enough to show
// where text goes without depending on fonts.
#include <memory>
#include <string_view>

#include "engine/text/text_engine.h"

namespace tavlo::testing {

class FakeTextEngine : public text::TextEngine {
 public:
  int calls = 0;
  text::TextLayout Layout(std::string_view utf8, Vec2 box, const text::TextStyle& style) override {
    ++calls;
    text::TextLayout out;
    const float advance = style.size * 0.6f;
    const int gw = static_cast<int>(style.size * 0.55f), gh = static_cast<int>(style.size * 0.7f);
    auto mask = std::make_shared<gfx::CoverageMask>();
    mask->width = gw;
    mask->height = gh;
    mask->alpha.assign(static_cast<size_t>(gw) * static_cast<size_t>(gh), 255);
    int chars = 0;
    for (unsigned char c : utf8)
      if ((c & 0xC0) != 0x80) ++chars;  // count code points, not bytes
    const float width = advance * static_cast<float>(chars);
    float x = style.hAlign == text::HAlign::Left     ? 0.0f
              : style.hAlign == text::HAlign::Center ? (box.x - width) * 0.5f
                                                     : box.x - width;
    const float y = style.vAlign == text::VAlign::Top      ? 0.0f
                    : style.vAlign == text::VAlign::Middle ? (box.y - static_cast<float>(gh)) * 0.5f
                                                           : box.y - static_cast<float>(gh);
    for (size_t i = 0; i < utf8.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(utf8[i]);
      if ((c & 0xC0) == 0x80) continue;
      if (c != ' ') out.glyphs.push_back({mask, x, y});
      x += advance;
    }
    out.width = width;
    out.height = static_cast<float>(gh);
    out.usedSize = style.size;
    out.lineCount = 1;
    return out;
  }
};

}  // namespace tavlo::testing
