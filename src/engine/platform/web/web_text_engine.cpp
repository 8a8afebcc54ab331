#include "engine/platform/web/web_text_engine.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/web/web_js.h"

namespace tavlo::web {
namespace {
// Room around a line's mask for glyphs that reach past their advance (italics, accents).
constexpr int kPad = 2;
}  // namespace

WebTextEngine::Block WebTextEngine::Measure(std::string_view utf8, float size, bool bold,
                                            float wrapWidth, bool rasterize) {
  Block b;
  const int n = tavlo_text_layout(utf8.data(), Len(utf8.size()), size, bold ? 1 : 0, wrapWidth,
                                  &b.ascent, &b.descent);
  b.lines.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    Line& line = b.lines[static_cast<size_t>(i)];
    line.width = tavlo_text_line_width(i);
    if (!rasterize || line.width <= 0.0f) continue;
    auto mask = std::make_shared<gfx::CoverageMask>();
    mask->width = static_cast<int>(std::ceil(line.width)) + 2 * kPad;
    mask->height = static_cast<int>(std::ceil(b.ascent + b.descent)) + 2 * kPad;
    mask->alpha.assign(static_cast<size_t>(mask->width) * static_cast<size_t>(mask->height), 0);
    tavlo_text_rasterize(i, size, bold ? 1 : 0, mask->alpha.data(), mask->width, mask->height,
                         static_cast<float>(kPad), static_cast<float>(kPad) + b.ascent);
    line.mask = std::move(mask);
  }
  return b;
}

const WebTextEngine::Block& WebTextEngine::Cached(std::string_view utf8, float size, bool bold,
                                                  float wrapWidth) {
  Key key{std::string(utf8), size, bold, wrapWidth};
  if (auto it = cache_.find(key); it != cache_.end()) {
    order_.splice(order_.end(), order_, it->second.second);
    return it->second.first;
  }
  if (cache_.size() >= capacity_ && !order_.empty()) {
    cache_.erase(order_.front());
    order_.pop_front();
  }
  order_.push_back(key);
  auto [it, inserted] = cache_.emplace(
      key, std::make_pair(Measure(utf8, size, bold, wrapWidth, true), std::prev(order_.end())));
  return it->second.first;
}

text::TextLayout WebTextEngine::Layout(std::string_view utf8, Vec2 box,
                                       const text::TextStyle& style) {
  text::TextLayout out;
  const float wrapWidth = style.wrap ? std::max(1.0f, box.x) : 0.0f;
  float size = std::max(1.0f, style.size);
  if (style.shrinkToFit) {
    FitKey key{std::string(utf8), size, style.minSize, style.bold, box.x, box.y, style.lineSpacing};
    if (auto it = fitted_.find(key); it != fitted_.end()) {
      size = it->second;
    } else {
      // Steps down until the text fits the box; the smallest size is kept even if it does
      // not.
      const float floor = std::max(1.0f, std::min(style.minSize, size));
      for (;;) {
        Block b = Measure(utf8, size, style.bold, wrapWidth, false);
        float widest = 0.0f;
        for (const Line& l : b.lines) widest = std::max(widest, l.width);
        const float height =
            static_cast<float>(b.lines.size()) * (b.ascent + b.descent) * style.lineSpacing;
        if ((widest <= box.x && height <= box.y) || size <= floor) break;
        size = std::max(floor, std::floor(size * 0.9f));
      }
      if (fitted_.size() >= capacity_) fitted_.clear();
      fitted_.emplace(std::move(key), size);
    }
  }
  const Block& b = Cached(utf8, size, style.bold, wrapWidth);
  const float lineHeight = (b.ascent + b.descent) * style.lineSpacing;
  const float total = static_cast<float>(b.lines.size()) * lineHeight;
  float top = 0.0f;
  if (style.vAlign == text::VAlign::Middle) top = (box.y - total) * 0.5f;
  if (style.vAlign == text::VAlign::Bottom) top = box.y - total;
  for (size_t i = 0; i < b.lines.size(); ++i) {
    const Line& line = b.lines[i];
    out.width = std::max(out.width, line.width);
    if (!line.mask) continue;
    float x = 0.0f;
    if (style.hAlign == text::HAlign::Center) x = (box.x - line.width) * 0.5f;
    if (style.hAlign == text::HAlign::Right) x = box.x - line.width;
    out.glyphs.push_back({line.mask, x - static_cast<float>(kPad),
                          top + static_cast<float>(i) * lineHeight - static_cast<float>(kPad)});
  }
  out.height = total;
  out.usedSize = size;
  out.lineCount = static_cast<int>(b.lines.size());
  return out;
}

}  // namespace tavlo::web
