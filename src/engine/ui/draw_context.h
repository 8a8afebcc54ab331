#pragma once
// What a Graphic draws with: shapes given in the node's local units (y up, the node's
// rectangle as `rect()`), turned into screen-pixel draw commands. Colours are straight
// alpha; the group alpha above the node multiplies every shape.
#include <memory>
#include <vector>

#include "engine/gfx/draw_list.h"
#include "engine/gfx/vector_shape.h"
#include "engine/ui/affine.h"

namespace tavlo::ui {

class DrawContext {
 public:
  DrawContext(gfx::DrawList& list, const Affine2& toScreen, const gfx::RectF& rect, float alpha,
              Color tint = Color::White())
      : list_(list), toScreen_(toScreen), rect_(rect), alpha_(alpha), tint_(tint) {}

  const gfx::RectF& rect() const { return rect_; }
  float alpha() const { return alpha_; }
  const Affine2& toScreen() const { return toScreen_; }
  gfx::DrawList& list() { return list_; }

  Vec2 ToScreen(Vec2 local) const { return toScreen_.Apply(local); }
  // The screen-pixel box covering a local rectangle.
  gfx::RectF ScreenRect(const gfx::RectF& local) const;
  // Screen pixels per local unit (the mean of the two axes).
  float PixelsPerUnit() const;
  // A paint given in local units, moved to the screen and tinted.
  gfx::Paint ToScreen(const gfx::Paint& p) const;

  void Box(const gfx::RectF& r, float radius, const gfx::Paint& p, float alpha = 1.0f,
           gfx::Fill fill = {});
  void StrokeBox(const gfx::RectF& r, float radius, float width, const gfx::Paint& p,
                 float alpha = 1.0f, gfx::Fill fill = {});
  void Circle(Vec2 centre, float radius, const gfx::Paint& p, float alpha = 1.0f,
              gfx::Fill fill = {});
  void Ring(Vec2 centre, float radius, float width, const gfx::Paint& p, float alpha = 1.0f,
            gfx::Fill fill = {});
  // Contours in local units (y up); non-zero winding.
  void Polygon(const std::vector<std::vector<Vec2>>& contours, const gfx::Paint& p,
               float alpha = 1.0f);
  // A line through `points` (local units), `width` wide, with round joints: chart series,
  // arrows, move hints.
  void Polyline(const std::vector<Vec2>& points, float width, const gfx::Paint& p,
                float alpha = 1.0f);
  // A shape drawn by code stretched over `r`, from a cached mask when the node is not
  // turned; `outlinePixels` grows it (an outline drawn beneath the shape).
  void Shape(const gfx::VectorShape& shape, const gfx::RectF& r, const gfx::Paint& p,
             float alpha = 1.0f, gfx::Fill fill = {}, int outlinePixels = 0);
  void Image(std::shared_ptr<const gfx::ImageRGBA> image, const gfx::RectF& r,
             Color tint = Color::White(), float alpha = 1.0f, bool opaque = false,
             bool smooth = false);

 private:
  gfx::DrawList& list_;
  Affine2 toScreen_;
  gfx::RectF rect_;
  float alpha_;
  Color tint_;
};

}  // namespace tavlo::ui
