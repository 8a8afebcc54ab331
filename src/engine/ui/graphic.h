#pragma once
// Graphic: anything an interface node draws. The canvas calls Draw once per frame, in
// draw order, with a context that maps the node's rectangle onto the screen. Game code
// draws custom shapes by deriving from Graphic and overriding Draw.
#include "engine/core/color_target.h"
#include "engine/core/component.h"
#include "engine/gfx/draw_list.h"
#include "engine/ui/ui_part.h"

namespace tavlo::ui {

class DrawContext;

class Graphic : public Component, public ColorTarget, public UiPart {
 public:
  Color color = Color::White();
  // Catches taps inside its rectangle (the topmost such graphic receives the press).
  bool raycastTarget = true;
  // Multiplies every colour drawn; widgets set it for their pressed and disabled looks, so
  // it never fights an animation that changes `color`.
  Color stateTint = Color::White();

  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }

  virtual void Draw(DrawContext& ctx) = 0;
  // Whether a local point (y up, in the node's rectangle space) catches a tap.
  virtual bool HitTest(Vec2 local, const gfx::RectF& rect) const { return rect.Contains(local); }

  void Describe(NodeFacts& f) override { f.graphics->push_back(this); }
};

}  // namespace tavlo::ui
