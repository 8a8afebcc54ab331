#pragma once
// EventSystem: turns the scene's pointer events into widget events (see pointer.h). One
// per scene; several pointers are followed at once, each with its own press.
#include <map>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/pointer_event.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer.h"

namespace tavlo::ui {

class EventSystem : public Component {
 public:
  // How far (screen pixels) a press may move and still be a tap.
  float dragThreshold = 10.0f;

  // The topmost node a press at `screen` would touch, over every canvas.
  Canvas::Hit HitTest(Vec2 screen, const Canvas** canvas = nullptr) const;
  bool IsPressed(int pointerId) const { return gestures_.count(pointerId) != 0; }

 protected:
  void Created() override;
  void Disabled() override;

 private:
  struct Gesture {
    PointerData data;
    Handle<Component> press;  // the handler that got the press
    Handle<Component> drag;   // the handler that takes a drag, if any
  };
  void OnPointer(const PointerEvent& e);
  void Release(Gesture& g, const PointerEvent& e, bool cancelled);

  std::map<int, Gesture> gestures_;
};

}  // namespace tavlo::ui
