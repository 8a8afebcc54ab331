/*
 * Reads the connection once on entry and sets the notice and the online root to opposite states,
 * so a connection gained or lost later shows only at the next entry.
 */
#include "online/online_shell.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "online/online_connection.h"

namespace tavlo {

void OnlineShell::OnEnterMenu() {
  const bool online = OnlineConnection::AvailableIn(scene());
  if (Node* n = _notice.Get()) n->SetActive(!online);
  if (Node* n = _onlineRoot.Get()) n->SetActive(online);
  if (!online) log().Info("online: " + _name + " needs a connection; no server, nothing sent");
}

bool OnlineShell::NoticeShown() const {
  const Node* n = _notice.Get();
  return n && n->activeInHierarchy();
}

}  // namespace tavlo
