#pragma once
// What an interface component tells the canvas about its node while the tree is laid out
// each frame. One cast per component finds it, however many roles the component plays.
#include <vector>

namespace tavlo::ui {}  // namespace tavlo::ui
namespace tavlo {
class Node;
}
namespace tavlo::ui {

class Graphic;
class TapBlockingGroup;

struct NodeFacts {
  std::vector<Graphic*>* graphics = nullptr;  // the node's graphics are appended here
  bool hasLayer = false;
  int layer = 0;
  const TapBlockingGroup* group = nullptr;
  bool clipsChildren = false;
  // Another node whose widgets are laid out again in this node's rectangle (Reflection).
  Node* reflects = nullptr;
};

class UiPart {
 public:
  virtual ~UiPart() = default;
  virtual void Describe(NodeFacts& facts) = 0;
};

}  // namespace tavlo::ui
