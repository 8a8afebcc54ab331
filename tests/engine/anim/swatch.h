#pragma once
// A stand-in for a picture or text: something with a colour that animation may change.
#include "engine/core/color_target.h"
#include "engine/core/component.h"

namespace tavlo::testing {

class Swatch : public Component, public ColorTarget {
 public:
  Color color = Color::White();
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
};

}  // namespace tavlo::testing
