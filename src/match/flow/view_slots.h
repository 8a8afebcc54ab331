#pragma once
// The state of the texts and pictures the match screen shows. The match writes what a
// text reads or which sprite, tint and fill a picture has; the interface toolkit draws
// them. Keeping that state here lets the rules and the tests read the screen without a
// renderer.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tavlo {

class TextSlot : public Component {
 public:
  std::string text;
};

class ImageSlot : public Component {
 public:
  std::string sprite;
  Color color{1, 1, 1, 1};
  float fill = 1.0f;
};

}  // namespace tavlo
