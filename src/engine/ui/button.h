#pragma once
// Button: a tap on its node raises OnClick. While held it shows a pressed look (its
// graphics darkened); when not interactable it is greyed and ignores taps, but still
// stops them from reaching what lies beneath.
#include "engine/core/event.h"
#include "engine/ui/pointer.h"

namespace tavlo::ui {

class Button : public Component, public PointerHandler {
 public:
  bool interactable = true;
  Color normalTint = Color::White();
  Color pressedTint{0.75f, 0.75f, 0.75f, 1.0f};
  Color disabledTint{0.6f, 0.6f, 0.6f, 0.55f};
  Event<> OnClick;

  bool IsPressed() const { return pressed_; }

  void OnPointerDown(PointerData&) override { pressed_ = interactable; }
  void OnPointerUp(PointerData&) override { pressed_ = false; }
  void OnPointerClick(PointerData&) override {
    if (interactable) OnClick.Invoke();
  }

 protected:
  void LateUpdate() override;

 private:
  bool pressed_ = false;
};

// Sets the state tint of every graphic on `node` and below it.
void TintGraphics(const Node& node, Color tint);

}  // namespace tavlo::ui
