#pragma once
// Text through the browser's canvas, which shapes every script with the device's own
// fonts. Lines are broken here by the engine's shared rules (text/line_breaks), measured
// and drawn by the canvas; each line comes back as one coverage mask (a "glyph" of the
// layout, with no font glyph id: the browser does not tell them). Whole layouts are
// cached, since an interface lays out the same labels every frame.
#include <string>

#include "engine/text/lru_cache.h"
#include "engine/text/text_engine.h"

namespace tavlo::web {

class WebTextEngine : public text::TextEngine {
 public:
  explicit WebTextEngine(size_t cacheEntries = 256) : layouts_(cacheEntries) {}
  text::TextLayout Layout(std::string_view utf8, Vec2 box, const text::TextStyle& style) override;

 private:
  text::TextLayout Compute(std::string_view utf8, Vec2 box, const text::TextStyle& style);
  text::LruCache<text::TextLayout> layouts_;
};

}  // namespace tavlo::web
