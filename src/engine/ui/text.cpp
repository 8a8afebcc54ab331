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
                style.language,
                style.naturalAlign,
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
    // Glyph masks are shared by the engine's cache; each distinct one gets its runs once.
    std::unordered_map<const gfx::CoverageMask*, std::shared_ptr<const gfx::SpanMask>> seen;
    auto run = std::make_shared<gfx::GlyphRun>();
    for (const auto& g : layout_.glyphs) {
      if (!g.mask) continue;
      auto& sm = seen[g.mask.get()];
      if (!sm) sm = gfx::MakeSpanMask(*g.mask);
      run->glyphs.push_back(
          {sm, static_cast<int>(std::lround(g.x)), static_cast<int>(std::lround(g.y))});
    }
    run_ = std::move(run);
    key_ = key;
    haveLayout_ = true;
  }
  ctx.list().Glyphs(run_, {std::round(box.x), std::round(box.y)},
                    ctx.ToScreen(gfx::Paint::Solid(color)), ctx.alpha());
}

}  // namespace tavlo::ui
