#pragma once
#include "engine/core/math.h"

namespace tavlo {

// A pointer event in screen pixels (origin top left). Touch and mouse look the same;
// Cancel means the release was lost (the window lost focus) and counts as a release.
struct PointerEvent {
  enum class Type { Down, Move, Up, Cancel };
  Type type = Type::Down;
  Vec2 position;
  int pointerId = 0;
};

}  // namespace tavlo
