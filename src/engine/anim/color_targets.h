#pragma once
// Colour and alpha reach whatever draws a node (picture, text) through ColorTarget, so
// animation never needs to know the concrete widget.
#include "engine/core/color_target.h"
#include "engine/core/component.h"
#include "engine/core/node.h"

namespace tavlo {

// Calls `fn(ColorTarget&)` for each live component of `node` that is a ColorTarget;
// answers how many there were.
template <class Fn>
int ForEachColorTarget(const Node& node, Fn&& fn) {
  int n = 0;
  for (auto& c : node.components()) {
    if (!c->IsAlive()) continue;
    if (auto* target = dynamic_cast<ColorTarget*>(c.get())) {
      fn(*target);
      ++n;
    }
  }
  return n;
}

}  // namespace tavlo
