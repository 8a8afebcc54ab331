#pragma once
// Toggle: a tap flips `isOn`; the checkmark node is shown exactly while on.
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/pointer.h"

namespace tavlo::ui {

class Toggle : public Component, public PointerHandler {
 public:
  bool interactable = true;
  Handle<Node> checkmark;
  Color disabledTint{0.6f, 0.6f, 0.6f, 0.55f};
  Event<bool> OnValueChanged;

  bool isOn() const { return isOn_; }
  // Sets the state; listeners hear of a change unless `notify` is false.
  void SetIsOn(bool on, bool notify = true);

  void OnPointerClick(PointerData&) override {
    if (interactable) SetIsOn(!isOn_);
  }

 protected:
  void Start() override { Refresh(); }
  void LateUpdate() override { Refresh(); }

 private:
  void Refresh();
  bool isOn_ = false;
};

}  // namespace tavlo::ui
