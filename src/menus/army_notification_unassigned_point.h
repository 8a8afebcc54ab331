#pragma once
// ArmyNotificationUnAssignedPoint: the badge that tells how many upgrade points wait to be
// spent; hidden while there are none. It redraws on every profile refresh.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"

namespace tavlo {

class Node;
namespace ui {
class Text;
}

class ArmyNotificationUnAssignedPoint : public Component {
 public:
  Handle<ui::Text> _text;
  Handle<Node> _badge;  // what is shown and hidden; the component's own node stays active

  void Refresh();

 protected:
  void Enabled() override;
  void Destroyed() override;

 private:
  bool _subscribed = false;
  ListenerId _listener = 0;
};

}  // namespace tavlo
