#pragma once
// Draw-order override: a node with this component is drawn, with everything under it,
// in layer `order` of its canvas instead of in tree order (higher layers on top; the
// tree's order holds within a layer). Taps reach the layers in the same order, top first.
#include "engine/core/component.h"
#include "engine/ui/ui_part.h"

namespace tavlo::ui {

class DrawOrder : public Component, public UiPart {
 public:
  int order = 0;
  void Describe(NodeFacts& f) override {
    f.hasLayer = true;
    f.layer = order;
  }
};

}  // namespace tavlo::ui
