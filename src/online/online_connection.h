#pragma once
// OnlineConnection: the one place that says whether the online layer may use a game
// server. Every online screen asks it before it offers anything that would need one.
// It asks the scene's OnlineRooms, which only a build with a line to the game server
// provides; without one nothing is ever available and every online screen shows its
// "needs a connection" notice.
#include <string>

#include "engine/core/component.h"

namespace tavlo {

class Scene;

class OnlineConnection : public Component {
 public:
  // The game server's address; empty: no server is configured.
  std::string serverAddress;

  bool ServerConfigured() const { return !serverAddress.empty(); }
  // Whether the server may be used now. Without a network client a configured address
  // cannot be reached either.
  bool Available() const;

  // The answer of the scene's connection; a scene without one has no server.
  static bool AvailableIn(const Scene& scene);
};

}  // namespace tavlo
