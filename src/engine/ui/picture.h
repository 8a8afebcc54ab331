#pragma once
// Picture: an image (sprite), a shape drawn by code, or a plain box, circle or ring,
// tinted with `color`, optionally with a two-colour gradient, and shown in part by the
// fill amount and method (a progress bar, a cooldown ring).
#include <memory>

#include "engine/gfx/draw_list.h"
#include "engine/gfx/image.h"
#include "engine/gfx/vector_shape.h"
#include "engine/ui/graphic.h"

namespace tavlo::ui {

class Picture : public Graphic {
 public:
  enum class Form { Box, Circle };
  enum class Gradient { None, Vertical, Horizontal, Radial };

  std::shared_ptr<const gfx::ImageRGBA> sprite;   // drawn when set
  std::shared_ptr<const gfx::VectorShape> shape;  // else this, when set
  Form form = Form::Box;                          // else this
  float cornerRadius = 0.0f;                      // local units
  float outlineWidth = 0.0f;    // > 0: only an outline (a ring for a circle), local units
  int shapeOutlinePixels = 0;   // a shape grown by this many pixels (for outlines beneath)
  bool preserveAspect = false;  // fit a sprite or shape into the rectangle without stretching
  bool opaqueSprite = false;    // every sprite pixel is opaque (copied, not blended)
  bool smoothSprite = false;    // the sprite is scaled bilinearly (a small image shown large)

  Gradient gradient = Gradient::None;
  Color color2 = Color::White();  // the gradient's end (bottom, right or rim)

  gfx::FillMethod fillMethod = gfx::FillMethod::None;
  float fillAmount = 1.0f;
  bool fillReverse = false;

  void Draw(DrawContext& ctx) override;
  bool HitTest(Vec2 local, const gfx::RectF& rect) const override;

 private:
  gfx::RectF FittedRect(const gfx::RectF& r) const;
  // Circles and rings are drawn from a mask made once per size in pixels.
  std::shared_ptr<const gfx::SpanMask> circleMask_;
  int circleSize_ = 0, circleOutline_ = 0;
};

}  // namespace tavlo::ui
