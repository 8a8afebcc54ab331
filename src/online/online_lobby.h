#pragma once
// OnlineLobby: the part of the friends screen that a reachable game server fills: "play a
// friend" makes a private room and shows its code and link, "quick match" joins any open
// room; while the room waits, the screen says so. The match starts by itself when the
// other player comes.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace tavlo {

namespace ui {
class Text;
}

class OnlineLobby : public Component {
 public:
  Handle<ui::Text> _status;  // the code, the link, the wait
  Handle<Node> _buttons;     // hidden while a room waits

  void PlayFriend();
  void QuickMatch();

 protected:
  void Update() override;
};

}  // namespace tavlo
