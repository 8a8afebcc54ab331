#pragma once
#include "engine/core/math.h"

namespace tavlo {

// Anything drawn with a colour (pictures, texts): animation clips and tweens change
// colour and alpha through this, without knowing the concrete widget.
class ColorTarget {
 public:
  virtual ~ColorTarget() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(Color color) = 0;
};

}  // namespace tavlo
