/*
 * Draws a glyph on its first request and answers from the map after that.
 */
#include "engine/text/glyph_cache.h"

#include <cmath>
#include <functional>

namespace tavlo::text {

size_t GlyphCache::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<const void*>()(k.font);
  h = h * 1000003u ^ k.glyphId;
  h = h * 1000003u ^ static_cast<size_t>(static_cast<uint32_t>(k.size64));
  return h * 31u ^ static_cast<size_t>(k.subpixel);
}

const GlyphBitmap& GlyphCache::Get(Font& font, uint32_t glyphId, float size, int subpixel) {
  // Sizes are keyed in 1/64 pixel and drawn at that rounded size, so 12.004 and 12.0 both become
  // 768 and share one mask.
  const Key key{&font, glyphId, static_cast<int32_t>(std::lround(size * 64.0f)), subpixel};
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  if (glyphs_.size() >= capacity_) glyphs_.clear();
  return glyphs_
      .emplace(key, font.Rasterize(glyphId, static_cast<float>(key.size64) / 64.0f, subpixel))
      .first->second;
}

}  // namespace tavlo::text
