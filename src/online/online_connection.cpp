#include "online/online_connection.h"

#include "engine/core/scene.h"

namespace tavlo {

bool OnlineConnection::Available() const {
  return false;  // no network client in this build, whatever the address
}

bool OnlineConnection::AvailableIn(const Scene& scene) {
  const OnlineConnection* c = scene.FindObjectOfType<OnlineConnection>(true);
  return c && c->Available();
}

}  // namespace tavlo
