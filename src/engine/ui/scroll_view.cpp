/*
 * Scrolls by changing the content node's local position. Drags and flings both go through
 * MoveContent, which clamps the move and returns what was really covered; OnDrag turns that into a
 * velocity, and Update carries it on once the drag ends. VerticalRange supplies the same vertical
 * bounds to the normalized position, whose setter writes the position directly.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/frame_time.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"

namespace tavlo::ui {

void ScrollView::OnBeginDrag(PointerData&) {
  dragging_ = true;
  velocity_ = {};
}

void ScrollView::OnDrag(PointerData& d) {
  const Canvas* canvas = d.canvas;
  if (!canvas) return;
  // The inverse transform turns screen pixels into local units, so the content keeps pace with the
  // finger on a scaled or turned canvas.
  const Affine2 inv = canvas->NodeToScreen(node()).Inverse();
  const Vec2 local = inv.ApplyVector(d.delta);
  const Vec2 moved = MoveContent(local);
  // A frame time of zero would divide by zero, so a thirtieth of a second stands in.
  const float dt = time().unscaledDeltaTime > 0.0f ? time().unscaledDeltaTime : 1.0f / 30.0f;
  // Speed comes from the move made, not the one asked for, so pulling against an edge builds up no
  // fling.
  velocity_ = moved / dt;
}

Vec2 ScrollView::MoveContent(Vec2 delta) {
  Node* c = content.Get();
  const Canvas* canvas = node().GetComponentInParent<Canvas>();
  if (!c || !canvas) return {};
  if (!horizontal) delta.x = 0.0f;
  if (!vertical) delta.y = 0.0f;
  const gfx::RectF view = canvas->RectOf(node());
  const Vec3 start = c->localPosition;
  Vec3 pos = start + Vec3(delta.x, delta.y, 0.0f);
  // The content's box in viewport space for a position of zero.
  const NodeFrame base = LayoutRect(c->rect, {}, 0.0f, {1.0f, 1.0f, 1.0f}, view);
  const Vec2 origin{base.toParent.e, base.toParent.f};
  const float cx0 = origin.x + base.rect.x, cx1 = cx0 + base.rect.w;
  const float cy0 = origin.y + base.rect.y, cy1 = cy0 + base.rect.h;
  if (horizontal) {
    // Short content rests at the left.
    if (cx1 - cx0 <= view.w)
      pos.x = view.x - cx0;
    else
      pos.x = std::clamp(pos.x, view.Right() - cx1, view.x - cx0);
  }
  // Clamping needs its low bound no higher than its high one, which holds only for content taller
  // than the view. With a view from 0 to 100 and content from -200 to 100, the position runs from
  // 0 (top showing) to 200 (bottom showing).
  if (vertical) {
    // y points up: Bottom() of a rectangle is its top edge. Short content rests at the top.
    if (cy1 - cy0 <= view.h)
      pos.y = view.Bottom() - cy1;
    else
      pos.y = std::clamp(pos.y, view.Bottom() - cy1, view.y - cy0);
  }
  c->localPosition = pos;
  return {pos.x - start.x, pos.y - start.y};
}

bool ScrollView::VerticalRange(float& low, float& high) const {
  const Node* c = content.Get();
  const Canvas* canvas = node().GetComponentInParent<Canvas>();
  if (!c || !canvas) return false;
  const gfx::RectF view = canvas->RectOf(node());
  const NodeFrame base = LayoutRect(c->rect, {}, 0.0f, {1.0f, 1.0f, 1.0f}, view);
  const float cy0 = base.toParent.f + base.rect.y;
  const float cy1 = cy0 + base.rect.h;
  // Position `high` puts the content's bottom on the viewport's bottom (its top showing
  // last), `low` its top on the viewport's top.
  low = view.Bottom() - cy1;
  // For short content the two bounds would cross; raising `high` to `low` leaves an empty range,
  // which reads as 1.
  high = std::max(low, view.y - cy0);
  return true;
}

float ScrollView::VerticalNormalizedPosition() const {
  float low = 0.0f, high = 0.0f;
  if (!VerticalRange(low, high) || high - low < 1e-4f) return 1.0f;
  // With bounds 0 and 200, a position of 50 reads (200 - 50) / 200 = 0.75.
  return std::clamp((high - content->localPosition.y) / (high - low), 0.0f, 1.0f);
}

void ScrollView::SetVerticalNormalizedPosition(float value) {
  float low = 0.0f, high = 0.0f;
  if (!VerticalRange(low, high)) return;
  const float t = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
  content->localPosition.y = high + (low - high) * t;
  // Stops a running fling from carrying the content away from the position just set.
  velocity_.y = 0.0f;
}

void ScrollView::Update() {
  if (dragging_ || !inertia) return;
  const float dt = time().unscaledDeltaTime;
  if (dt <= 0.0f || velocity_.SqrLength() < 1.0f) {
    velocity_ = {};
    return;
  }
  const Vec2 wanted = velocity_ * dt;
  const Vec2 moved = MoveContent(wanted);
  // A shortened move means the clamp stopped it, so that axis loses its speed while the other
  // keeps going.
  if (std::fabs(moved.x - wanted.x) > 1e-4f) velocity_.x = 0.0f;  // hit an edge
  if (std::fabs(moved.y - wanted.y) > 1e-4f) velocity_.y = 0.0f;
  // Raising the rate to the frame time makes the slowdown independent of frame rate: two
  // half-second steps keep about 0.367 each, together 0.135.
  velocity_ = velocity_ * std::pow(decelerationRate, dt);
}

}  // namespace tavlo::ui
