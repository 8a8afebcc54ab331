/*
 * Ties a badge to the unspent points in the profile: Enabled subscribes Refresh to the user data
 * and draws once, and Destroyed ends the subscription.
 */
#include "menus/army_notification_unassigned_point.h"

#include <string>

#include "engine/core/node.h"
#include "engine/ui/text.h"
#include "profile/user_data_manager.h"

namespace tavlo {

void ArmyNotificationUnAssignedPoint::Enabled() {
  // The flag keeps a repeated Enabled from adding a second listener; if there was no manager yet,
  // the next Enabled tries again.
  if (!_subscribed)
    if (UserDataManager* data = UserDataManager::Instance()) {
      _listener = data->OnUserDataRefreshed.Add(*this, [this] { Refresh(); });
      _subscribed = true;
    }
  Refresh();
}

void ArmyNotificationUnAssignedPoint::Destroyed() {
  if (UserDataManager* data = UserDataManager::Instance(); data && _subscribed)
    data->OnUserDataRefreshed.Remove(_listener);
}

void ArmyNotificationUnAssignedPoint::Refresh() {
  UserDataManager* data = UserDataManager::Instance();
  const UserProfile* profile = data ? data->Profile() : nullptr;
  // Without a profile the badge keeps its last state.
  if (!profile) return;
  const int points = profile->AvailablePoint();
  if (Node* badge = _badge.Get()) badge->SetActive(points > 0);
  if (points > 0 && _text) _text->text = std::to_string(points);
}

}  // namespace tavlo
