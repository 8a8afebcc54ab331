#include "engine/ui/text.h"

#include <cmath>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/draw_context.h"

namespace tavlo::ui {

void Text::Draw(DrawContext& ctx) {
  if (text.empty() || color.a <= 0.0f) return;
  text::TextEngine* engine = scene().Service<text::TextEngine>();
  if (!engine) {
    if (!warned_)
      log().Warning("Text '" + node().name + "': the scene has no text engine; nothing is drawn");
    warned_ = true;
    return;
  }
  const gfx::RectF box = ctx.ScreenRect(ctx.rect());
  const float ppu = ctx.PixelsPerUnit();
  const Key key{text,
                style.size * ppu,
                style.minSize * ppu,
                style.lineSpacing,
                static_cast<int>(style.hAlign),
                static_cast<int>(style.vAlign),
                style.wrap,
                style.shrinkToFit,
                style.bold,
                static_cast<int>(std::lround(box.w)),
                static_cast<int>(std::lround(box.h))};
  if (!haveLayout_ || !(key == key_)) {
    text::TextStyle px = style;
    px.size = key.size;
    px.minSize = key.minSize;
    layout_ =
        engine->Layout(text, {static_cast<float>(key.boxW), static_cast<float>(key.boxH)}, px);
    // Glyph masks are shared by the engine's cache; each distinct one gets its spans once.
    std::unordered_map<const gfx::CoverageMask*, std::shared_ptr<const gfx::SpanMask>> seen;
    masks_.clear();
    for (const auto& g : layout_.glyphs) {
      auto& sm = seen[g.mask.get()];
      if (!sm && g.mask) sm = gfx::MakeSpanMask(*g.mask);
      masks_.push_back(sm);
    }
    key_ = key;
    haveLayout_ = true;
  }
  const float x0 = std::round(box.x), y0 = std::round(box.y);
  const gfx::Paint paint = ctx.ToScreen(gfx::Paint::Solid(color));
  for (size_t i = 0; i < layout_.glyphs.size(); ++i)
    if (masks_[i])
      ctx.list().Mask(masks_[i], {x0 + layout_.glyphs[i].x, y0 + layout_.glyphs[i].y}, paint,
                      ctx.alpha());
}

}  // namespace tavlo::ui
