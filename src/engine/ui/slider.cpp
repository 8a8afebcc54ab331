/*
 * Pointer positions become a value through SetValue, which limits and stores it before Refresh
 * derives the fill and handle from it.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"

namespace tavlo::ui {

float Slider::NormalizedValue() const {
  const float span = maxValue - minValue;
  // This also holds for a reversed range: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
  return span == 0.0f ? 0.0f : Clamp01((value_ - minValue) / span);
}

void Slider::SetValue(float v, bool notify) {
  // std::clamp needs its bounds in order, and minValue may be the larger.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // NaN would pass through the clamp and differ from any stored value, so it would be kept and
  // announced.
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  if (v == value_) return;
  value_ = v;
  Refresh();
  if (notify) OnValueChanged.Invoke(value_);
}

void Slider::FollowPointer(const PointerData& d) {
  if (!interactable || !d.canvas) return;
  const gfx::RectF r = d.canvas->RectOf(node());
  if (r.w <= 0.0f) return;
  const Vec2 local = d.canvas->ScreenToLocal(node(), d.position);
  SetValue(Lerp(minValue, maxValue, Clamp01((local.x - r.x) / r.w)));
}

void Slider::Refresh() {
  const float t = NormalizedValue();
  if (Picture* f = fill.Get()) {
    f->fillMethod = gfx::FillMethod::Horizontal;
    f->fillAmount = t;
  }
  if (Node* h = handle.Get()) {
    h->rect.anchorMin.x = h->rect.anchorMax.x = t;
    h->localPosition.x = 0.0f;
  }
  TintGraphics(node(), interactable ? Color::White() : Color{0.6f, 0.6f, 0.6f, 0.55f});
}

}  // namespace tavlo::ui
