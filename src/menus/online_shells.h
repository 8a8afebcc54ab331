#pragma once
// The online layer as the menus see it. There is no server: these shells are never busy
// and never queued, and the navigator only closes, cancels and notifies them. The online
// layer derives from them to fill the screens in; the menus keep calling the same
// operations.
#include "engine/core/component.h"

namespace tavlo {

// The matchmaking panel of the ranked screen; closed by every navigation and by the ring.
class MatchmakingPanel : public Component {
 public:
  virtual void Close() {}
};

// Matchmaking: the navigator asks it before quitting and cancels a queued search when the
// login is over.
class MatchmakingService : public Component {
 public:
  virtual bool IsBusy() const { return false; }
  virtual bool IsQueued() const { return false; }
  virtual void CancelRequest() {}
};

// The friend list hears when the login is over.
class FriendList : public Component {
 public:
  virtual void OnLoginOver() {}
};

}  // namespace tavlo
