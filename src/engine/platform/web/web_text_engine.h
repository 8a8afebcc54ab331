#pragma once
// Text through the browser's canvas, which shapes every script with the device's own
// fonts. Each laid-out line comes back as one coverage mask (a "glyph" of the layout);
// masks are cached by text, size, weight and wrap width.
#include <list>
#include <map>
#include <string>
#include <tuple>

#include "engine/text/text_engine.h"

namespace tavlo::web {

class WebTextEngine : public text::TextEngine {
 public:
  explicit WebTextEngine(size_t cacheEntries = 256) : capacity_(cacheEntries) {}
  text::TextLayout Layout(std::string_view utf8, Vec2 box, const text::TextStyle& style) override;

 private:
  struct Line {
    std::shared_ptr<const gfx::CoverageMask> mask;
    float width = 0.0f;
  };
  struct Block {
    std::vector<Line> lines;
    float ascent = 0.0f;
    float descent = 0.0f;
  };
  using Key = std::tuple<std::string, float, bool, float>;

  // Breaks and measures at `size`; masks are made only once the size is settled.
  Block Measure(std::string_view utf8, float size, bool bold, float wrapWidth, bool rasterize);
  const Block& Cached(std::string_view utf8, float size, bool bold, float wrapWidth);

  // Shrink-to-fit sizes already settled: (text, size, min size, bold, box, line spacing).
  using FitKey = std::tuple<std::string, float, float, bool, float, float, float>;
  std::map<FitKey, float> fitted_;

  size_t capacity_;
  std::map<Key, std::pair<Block, std::list<Key>::iterator>> cache_;
  std::list<Key> order_;  // least recently used first
};

}  // namespace tavlo::web
