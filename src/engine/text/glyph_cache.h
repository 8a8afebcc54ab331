#pragma once
// Rasterized glyphs by font, glyph, size and quarter-pixel offset. Layouts hold the masks
// by shared pointer, so emptying the cache when it is full never pulls a mask from a
// layout in use.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "engine/text/font.h"

namespace tavlo::text {

class GlyphCache {
 public:
  explicit GlyphCache(size_t capacity = 8192) : capacity_(capacity) {}
  const GlyphBitmap& Get(Font& font, uint32_t glyphId, float size, int subpixel);
  size_t size() const { return glyphs_.size(); }
  void Clear() { glyphs_.clear(); }

 private:
  struct Key {
    const Font* font;
    uint32_t glyphId;
    int32_t size64;
    int32_t subpixel;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  size_t capacity_;
  std::unordered_map<Key, GlyphBitmap, KeyHash> glyphs_;
};

}  // namespace tavlo::text
