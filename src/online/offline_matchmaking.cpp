#include "online/offline_matchmaking.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "online/online_connection.h"

namespace tavlo {

bool OfflineMatchmaking::Search() {
  if (!OnlineConnection::AvailableIn(scene()))
    log().Info("matchmaking: no server; the search is not queued");
  return false;
}

void OfflineMatchmaking::CancelRequest() {
  // Nothing is ever queued, so there is nothing to cancel and nothing to send.
}

void OfflineMatchmakingPanel::Close() {
  node().SetActive(false);
}

}  // namespace tavlo
