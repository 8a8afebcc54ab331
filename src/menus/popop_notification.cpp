/*
 * Keeps two stored settings: the last version seen and a flag for the notice. The first enabling
 * clears the flag when the version has changed, and OpenNotificationEvent shows the popup while
 * the flag is 0, then sets it.
 */
#include "menus/popop_notification.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/store/settings_store.h"

namespace tavlo {

void PopopNotification::Enabled() {
  if (!_firstEnabled) return;
  _firstEnabled = false;
  SettingsStore* store = scene().Service<SettingsStore>();
  if (!store) return;
  if (store->GetString(kNotificationLastVersionKey, "") != currentVersion) {
    (void)store->SetString(kNotificationLastVersionKey, currentVersion);
    (void)store->SetInt(kNotificationCompleteKey, 0);
  }
}

void PopopNotification::OpenNotificationEvent() {
  SettingsStore* store = scene().Service<SettingsStore>();
  // Without a store nothing can be remembered, so the notice shows at each call.
  if (store && store->GetInt(kNotificationCompleteKey, 0) != 0) return;
  if (notificationPopup) notificationPopup->SetActive(true);
  // Seen once is enough: without this the notice came back at every opening.
  if (store) {
    if (Status s = store->SetInt(kNotificationCompleteKey, 1); !s)
      log().Error("Could not store \"Notification_Complete\": " + s.message());
  }
}

}  // namespace tavlo
