#pragma once
// Reflection: shows another node's widgets a second time, laid out in this node's
// rectangle and turned with it. Turned half a turn in the middle of the screen, it lets
// two people facing each other across the screen both read the same countdown or result
// the right way up. Nothing is copied: the reflected widgets are drawn and tapped through
// both places.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/node.h"
#include "engine/ui/ui_part.h"

namespace tavlo::ui {

class Reflection : public Component, public UiPart {
 public:
  Handle<Node> source;
  void Describe(NodeFacts& facts) override { facts.reflects = source.Get(); }
};

}  // namespace tavlo::ui
