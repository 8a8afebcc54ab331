#pragma once
// Slider: a value between `minValue` and `maxValue`, set by pressing or dragging along
// the node's rectangle (left to right). The fill picture shows the share and the handle
// node sits at the value.
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/picture.h"
#include "engine/ui/pointer.h"

namespace tavlo::ui {

class Slider : public Component, public PointerHandler {
 public:
  bool interactable = true;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  Handle<Picture> fill;
  Handle<Node> handle;
  Event<float> OnValueChanged;

  float value() const { return value_; }
  float NormalizedValue() const;
  void SetValue(float v, bool notify = true);

  bool HandlesDrag() const override { return true; }
  void OnPointerDown(PointerData& d) override { FollowPointer(d); }
  void OnDrag(PointerData& d) override { FollowPointer(d); }

 protected:
  void Start() override { Refresh(); }
  void LateUpdate() override { Refresh(); }

 private:
  void FollowPointer(const PointerData& d);
  void Refresh();
  float value_ = 0.0f;
};

}  // namespace tavlo::ui
