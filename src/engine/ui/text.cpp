/*
 * Draws a string as a cached run of glyphs. Draw builds a key from what shapes the layout, asks
 * the engine for a new one only when that key differs from the last, and turns the glyph masks
 * into spans. Under a half-turned transform it draws a second run, which TurnHalf derives from the
 * first.
 */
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
    // Logged once per component, since the same lack would be met again at the next draw.
    if (!warned_)
      log().Warning("Text '" + node().name + "': the scene has no text engine; nothing is drawn");
    warned_ = true;
    return;
  }
  const gfx::RectF box = ctx.ScreenRect(ctx.rect());
  const float ppu = ctx.PixelsPerUnit();
  // Sizes are in pixels and the box is rounded, so widths of 99.6 and 100.4 share one layout.
  // Colour and position are left out: changing them needs no new layout.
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
  // Turned half a turn (the far side of a shared screen): the same line, upside down.
  const Affine2& m = ctx.toScreen();
  const bool halfTurn = m.AxisAligned() && m.a < 0.0f && m.d > 0.0f;
  // turnedFrom_ keeps its run alive, so a newly built run cannot take the same address and pass
  // for the old one.
  if (halfTurn && turnedFrom_ != run_) {
    turned_ = TurnHalf(*run_, key.boxW, key.boxH);
    turnedFrom_ = run_;
  }
  // Glyph offsets are whole pixels, so rounding the origin keeps the glyphs on the pixel grid.
  ctx.list().Glyphs(halfTurn ? turned_ : run_, {std::round(box.x), std::round(box.y)},
                    ctx.ToScreen(gfx::Paint::Solid(color)), ctx.alpha());
}

std::shared_ptr<const gfx::GlyphRun> Text::TurnHalf(const gfx::GlyphRun& run, int boxW, int boxH) {
  std::unordered_map<const gfx::SpanMask*, std::shared_ptr<const gfx::SpanMask>> seen;
  auto out = std::make_shared<gfx::GlyphRun>();
  for (const auto& g : run.glyphs) {
    if (!g.mask) continue;
    const gfx::CoverageMask& src = g.mask->mask;
    auto& turned = seen[g.mask.get()];
    if (!turned) {
      gfx::CoverageMask flipped;
      flipped.width = src.width;
      flipped.height = src.height;
      flipped.alpha.assign(src.alpha.rbegin(), src.alpha.rend());  // both axes at once
      turned = gfx::MakeSpanMask(std::move(flipped));
    }
    // Measured from the opposite corner: in a box 100 wide, a glyph 20 wide at 10 lands at 100 -
    // 10 - 20 = 70.
    out->glyphs.push_back({turned, boxW - g.x - src.width, boxH - g.y - src.height});
  }
  return out;
}

}  // namespace tavlo::ui
