#pragma once
// Children of a node with this component are cut to its rectangle (scroll views, masked
// panels), both when drawn and when tapped.
#include "engine/core/component.h"
#include "engine/ui/ui_part.h"

namespace tavlo::ui {

class ClipsChildren : public UiPart {
 public:
  void Describe(NodeFacts& f) override { f.clipsChildren = true; }
};

class ClipRect : public Component, public ClipsChildren {};

}  // namespace tavlo::ui
