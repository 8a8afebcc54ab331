#include "menus/blur_controller.h"

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/store/settings_store.h"

namespace tavlo {

void BlurController::Created() {
  Hide();
}

void BlurController::Hide() {
  if (_blur) _blur->SetActive(false);
  if (_optimMode) _optimMode->SetActive(false);
}

void BlurController::Activate() {
  if (++_users > 1) return;  // already shown for another user
  const SettingsStore* store = scene().Service<SettingsStore>();
  const bool optimised = store && store->HasKey(kOptimModeKey);
  // Showing the backdrop makes its blur from the last frame drawn, once.
  if (optimised) {
    if (_optimMode) _optimMode->SetActive(true);
  } else if (_blur) {
    _blur->SetActive(true);
  }
}

void BlurController::Deactivate() {
  if (_users == 0) return;
  if (--_users == 0) Hide();
}

void BlurController::DeactivateAll() {
  _users = 0;
  Hide();
}

}  // namespace tavlo
