#include "content/art/board_art.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/draw_context.h"

namespace tavlo::art {

gfx::RectF BoardGraphic::CellRect(const gfx::RectF& r, int x, int y) const {
  const float f = r.w * frameShare;
  const float cw = (r.w - 2 * f) / static_cast<float>(std::max(columns, 1));
  const float ch = (r.h - 2 * f) / static_cast<float>(std::max(rows, 1));
  return {r.x + f + cw * static_cast<float>(x), r.y + f + ch * static_cast<float>(y), cw, ch};
}

void BoardGraphic::Draw(ui::DrawContext& ctx) {
  const gfx::RectF r = ctx.rect();
  if (r.w <= 0.0f || r.h <= 0.0f || columns <= 0 || rows <= 0) return;
  const Color tint = color;
  auto times = [&](Color c) {
    return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
  };
  const float f = r.w * frameShare;
  // Every pixel is painted about once: the frame as a border (a pixel wider inwards, so
  // no gap shows), then each cell on whole pixels, so neighbours meet without a seam.
  const float onePixel = 1.0f / std::max(ctx.PixelsPerUnit(), 1e-3f);
  ctx.StrokeBox(r, f, f + onePixel, gfx::Paint::Solid(times(frame)));
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x) {
      const gfx::RectF s = ctx.ScreenRect(CellRect(r, x, y));
      const float x0 = std::round(s.x), y0 = std::round(s.y);
      const gfx::RectF snapped{x0, y0, std::round(s.Right()) - x0, std::round(s.Bottom()) - y0};
      ctx.list().Box(snapped, 0.0f,
                     ctx.ToScreen(gfx::Paint::Solid(times((x + y) % 2 == 0 ? dark : light))),
                     ctx.alpha());
    }
}

}  // namespace tavlo::art
