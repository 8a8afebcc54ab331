#pragma once
// What an interface component tells the canvas about its node while the tree is laid out
// each frame. One cast per component finds it, however many roles the component plays.
#include <vector>

namespace tavlo::ui {

class Graphic;
class TapBlockingGroup;

struct NodeFacts {
  std::vector<Graphic*>* graphics = nullptr;  // the node's graphics are appended here
  bool hasLayer = false;
  int layer = 0;
  const TapBlockingGroup* group = nullptr;
  bool clipsChildren = false;
};

class UiPart {
 public:
  virtual ~UiPart() = default;
  virtual void Describe(NodeFacts& facts) = 0;
};

}  // namespace tavlo::ui
