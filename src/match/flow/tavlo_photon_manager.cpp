/*
 * Starts a local match by marking the parameters and loading the game scene, and ends it by going
 * back to the menu scene.
 */
#include "match/flow/tavlo_photon_manager.h"

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "match/flow/game_parameter.h"

namespace tavlo {

void TavloPhotonManager::Created() {
  // The first launcher stays the one everybody reaches; later copies do not replace it.
  if (!instance_) instance_ = this;
}

void TavloPhotonManager::Destroyed() {
  // A later copy going away must not clear the pointer to the first launcher.
  if (instance_ == this) instance_ = nullptr;
}

void TavloPhotonManager::Enabled() {
  if (!param) param = node().GetComponent<GameParameter>();
}

void TavloPhotonManager::StartOfflineMode() {
  if (!param) param = node().GetComponent<GameParameter>();
  if (!param) {
    log().Error("TavloPhotonManager: no GameParameter on the launcher's node; match not started");
    return;
  }
  param->IsOffline = true;
  param->IsRanked = false;
  _isInGame = true;
  scene().LoadScene(kGameSceneName);
}

void TavloPhotonManager::QuitGame() {
  // When the menu is already the current scene it is not loaded again; only the flag is cleared.
  if (scene().name() != kMenuSceneName) scene().LoadScene(kMenuSceneName);
  _isInGame = false;
}

}  // namespace tavlo
