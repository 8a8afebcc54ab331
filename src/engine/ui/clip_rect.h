#pragma once
// Children of a node with this component are cut to its rectangle (scroll views, masked
// panels), both when drawn and when tapped.
#include "engine/core/component.h"

namespace tavlo::ui {

class ClipsChildren {
 public:
  virtual ~ClipsChildren() = default;
};

class ClipRect : public Component, public ClipsChildren {};

}  // namespace tavlo::ui
