#pragma once
// The two messages the navigator and the popups send to every component of a screen's
// tree: the screen was entered, the screen was left. Receivers are optional; a screen's
// controller derives from ScreenMessages to hear them.
#include "engine/core/node.h"

namespace tavlo {

class ScreenMessages {
 public:
  virtual ~ScreenMessages() = default;
  virtual void OnEnterMenu() {}
  virtual void OnQuitMenu() {}
};

// Sends `message` to every receiver under `root`, hidden ones included, in tree order.
inline void SendToTree(const Node& root, void (ScreenMessages::*message)()) {
  for (ScreenMessages* receiver : root.GetComponentsInChildren<ScreenMessages>(true))
    (receiver->*message)();
}

}  // namespace tavlo
