/*
 * Keeps the first live instance as the shared one; a later duplicate destroys its own node.
 */
#include "profile/achievements_manager.h"

#include "engine/core/node.h"
#include "engine/core/scene.h"

namespace tavlo {

void AchievementsManager::Created() {
  if (instance_ && instance_ != this) {
    scene().Destroy(&node());
    return;
  }
  instance_ = this;
}

}  // namespace tavlo
