#pragma once
// A group of interface nodes that share tap handling and fading: with `blocksTaps` the
// group's rectangle catches every press inside it (nothing below it receives one, even
// where no picture is drawn); with `interactable` off nothing inside it responds, though
// it still stops taps; with `ignoresTaps` the group and everything in it let taps through.
// `alpha` fades everything inside it.
#include "engine/core/component.h"
#include "engine/ui/ui_part.h"

namespace tavlo::ui {

class TapBlockingGroup : public Component, public UiPart {
 public:
  bool blocksTaps = true;
  bool interactable = true;
  bool ignoresTaps = false;
  float alpha = 1.0f;
  void Describe(NodeFacts& f) override { f.group = this; }
};

}  // namespace tavlo::ui
