/*
 * Draws the first source that is set: the sprite, then the shape, then the plain form. Draw fits
 * the rectangle, builds the paint from the colours and gradient, and hands both to the context.
 * Plain circles of moderate pixel size go through a cached coverage mask instead, rebuilt when
 * their size or outline changes.
 */
#include "engine/ui/picture.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/rasterizer.h"

#include "engine/ui/draw_context.h"

namespace tavlo::ui {

// Centres the largest rectangle of the wanted aspect inside `r`. Without a sprite the aspect is 1,
// so a 200 by 100 rectangle gives a 100 by 100 square moved right by 50.
gfx::RectF Picture::FittedRect(const gfx::RectF& r) const {
  if (!preserveAspect) return r;
  float aspect = 1.0f;
  if (sprite && sprite->height > 0)
    aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
  if (r.w / std::max(r.h, 1e-6f) > aspect) {
    const float w = r.h * aspect;
    return {r.x + (r.w - w) * 0.5f, r.y, w, r.h};
  }
  const float h = r.w / aspect;
  return {r.x, r.y + (r.h - h) * 0.5f, r.w, h};
}

void Picture::Draw(DrawContext& ctx) {
  const gfx::RectF r = FittedRect(ctx.rect());
  if (r.w <= 0.0f || r.h <= 0.0f || color.a <= 0.0f) return;
  const gfx::Fill fill{fillMethod, fillAmount, fillReverse};
  if (fill.method != gfx::FillMethod::None && fillAmount <= 0.0f) return;
  if (sprite) {
    ctx.Image(sprite, r, color, 1.0f, opaqueSprite, smoothSprite);
    return;
  }
  gfx::Paint paint = gfx::Paint::Solid(color);
  const Vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  switch (gradient) {
    case Gradient::None:
      break;
    case Gradient::Vertical:
      // y points up, so Bottom() is the upper edge: `color` is at the top and `color2` at the
      // bottom.
      paint = gfx::Paint::Linear({centre.x, r.Bottom()}, color, {centre.x, r.y}, color2);
      break;
    case Gradient::Horizontal:
      paint = gfx::Paint::Linear({r.x, centre.y}, color, {r.Right(), centre.y}, color2);
      break;
    case Gradient::Radial:
      paint = gfx::Paint::Radial(centre, std::max(r.w, r.h) * 0.5f, color, color2);
      break;
  }
  if (shape) {
    ctx.Shape(*shape, r, paint, 1.0f, fill, shapeOutlinePixels);
    return;
  }
  if (form == Form::Circle) {
    const float radius = std::min(r.w, r.h) * 0.5f;
    const float ppu = ctx.PixelsPerUnit();
    const int size = static_cast<int>(std::lround(radius * 2 * ppu));
    // The mask is square in pixels, so larger circles are drawn directly rather than held in
    // memory.
    if (size > 0 && size <= 1024) {
      const int outline8 = static_cast<int>(std::lround(outlineWidth * ppu * 8));  // 1/8 pixels
      // Colour is not part of the key: the mask holds white coverage and the paint is applied when
      // it is drawn, so a colour animation does not rebuild it.
      if (!circleMask_ || size != circleSize_ || outline8 != circleOutline_) {
        gfx::DrawList art;
        const float half = static_cast<float>(size) * 0.5f;
        // One pixel of margin on each side leaves room for the soft edge. A diameter of 60 makes a
        // 62 pixel mask centred at 31, the same offset used to place it below.
        const Vec2 c{half + 1, half + 1};
        if (outline8 > 0)
          art.Ring(c, half, static_cast<float>(outline8) / 8.0f, gfx::Paint::Solid(Color::White()));
        else
          art.Circle(c, half, gfx::Paint::Solid(Color::White()));
        circleMask_ = gfx::RenderCoverage(art, size + 2, size + 2);
        circleSize_ = size;
        circleOutline_ = outline8;
      }
      const Vec2 sc = ctx.ToScreen(centre);
      const float half = static_cast<float>(size) * 0.5f + 1.0f;
      // The corner is rounded to whole pixels so the mask is not resampled. This goes straight to
      // the draw list, so the group alpha is passed by hand.
      ctx.list().Mask(circleMask_, {std::round(sc.x - half), std::round(sc.y - half)},
                      ctx.ToScreen(paint), ctx.alpha(), fill);
      return;
    }
    if (outlineWidth > 0.0f)
      ctx.Ring(centre, radius, outlineWidth, paint, 1.0f, fill);
    else
      ctx.Circle(centre, radius, paint, 1.0f, fill);
    return;
  }
  if (outlineWidth > 0.0f)
    ctx.StrokeBox(r, cornerRadius, outlineWidth, paint, 1.0f, fill);
  else
    ctx.Box(r, cornerRadius, paint, 1.0f, fill);
}

// Only a plain circle is tested by distance; sprites and shapes catch taps across the whole
// rectangle. A ring also catches them in its hole.
bool Picture::HitTest(Vec2 local, const gfx::RectF& rect) const {
  if (!rect.Contains(local)) return false;
  if (form != Form::Circle || sprite || shape) return true;
  const Vec2 c{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
  const float radius = std::min(rect.w, rect.h) * 0.5f;
  return (local - c).SqrLength() <= radius * radius;
}

}  // namespace tavlo::ui
