/*
 * Answers the end of the login with one log line and changes no state.
 */
#include "online/offline_friend_list.h"

#include "engine/core/log.h"

namespace tavlo {

void OfflineFriendList::OnLoginOver() {
  log().Info("friend list: no server; no friends loaded and no device position read");
}

}  // namespace tavlo
