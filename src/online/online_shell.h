#pragma once
// OnlineShell: on an online screen or popup, shows its "needs a connection" notice each
// time it is entered while no server can be used, and hides what would need one. It
// never waits, spins or sends: entering only reads OnlineConnection.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "menus/screen_messages.h"

namespace tavlo {

class Node;

class OnlineShell : public Component, public ScreenMessages {
 public:
  std::string _name;         // for the log: "leaderboard", "friend invite", ...
  Handle<Node> _notice;      // the notice and its way back
  Handle<Node> _onlineRoot;  // what only a server could fill; may be none

  void OnEnterMenu() override;
  bool NoticeShown() const;
};

}  // namespace tavlo
