#pragma once
// PopopNotification: a notice shown once per version of the game. When a new version is
// first seen the notice is due again; once the player has seen it, it stays away.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace tavlo {

class Node;

inline constexpr const char* kNotificationLastVersionKey = "Notification_LastVersion";
inline constexpr const char* kNotificationCompleteKey = "Notification_Complete";

class PopopNotification : public Component {
 public:
  Handle<Node> notificationPopup;
  std::string currentVersion;

  // Shows the notice if it is due, and marks it seen.
  void OpenNotificationEvent();

 protected:
  void Enabled() override;

 private:
  bool _firstEnabled = true;
};

}  // namespace tavlo
