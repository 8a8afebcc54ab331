#pragma once
// The quit button's question: leaving a match counts as a loss, so a tap on quit asks
// first. The match stands still while the question is on screen.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace tavlo {

class FlowController;
class Node;

class QuitConfirm : public Component {
 public:
  Handle<FlowController> flow;
  Handle<Node> popup;

  bool IsOpen() const { return _open; }
  // The quit button: only while a round is in play (between rounds there is nothing to
  // leave, and the outro has its own buttons).
  void Open();
  void Leave();
  void Stay();

 private:
  void Close();
  bool _open = false;
};

}  // namespace tavlo
