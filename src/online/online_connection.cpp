#include "online/online_connection.h"

#include "engine/core/scene.h"
#include "online/online_rooms.h"

namespace tavlo {

bool OnlineConnection::Available() const {
  // Only a build with a line to the game server provides the rooms (the web page the
  // game server served); everywhere else nothing is ever available.
  const OnlineRooms* rooms = scene().Service<OnlineRooms>();
  return rooms && rooms->Reachable();
}

bool OnlineConnection::AvailableIn(const Scene& scene) {
  const OnlineConnection* c = scene.FindObjectOfType<OnlineConnection>(true);
  return c && c->Available();
}

}  // namespace tavlo
