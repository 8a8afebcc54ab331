#pragma once
// The friend list without a server: it notes that the login is over and loads nothing.
// It never asks the device where it is (a friend list nearby would need that).
#include "menus/online_shells.h"

namespace tavlo {

class OfflineFriendList : public FriendList {
 public:
  void OnLoginOver() override;
};

}  // namespace tavlo
