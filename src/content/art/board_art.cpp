#include "content/art/board_art.h"

#include <algorithm>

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
  ctx.Box(r, f, gfx::Paint::Solid(times(frame)));
  const gfx::RectF inner{r.x + f, r.y + f, r.w - 2 * f, r.h - 2 * f};
  ctx.Box(inner, 0.0f, gfx::Paint::Solid(times(light)));
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x)
      if ((x + y) % 2 == 0) ctx.Box(CellRect(r, x, y), 0.0f, gfx::Paint::Solid(times(dark)));
}

}  // namespace tavlo::art
