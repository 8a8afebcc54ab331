/*
 * Applies two stored options to the button nodes once, at start; without a settings store both
 * stay off.
 */
#include "scenes/match_access.h"

#include "engine/core/scene.h"
#include "engine/store/settings_store.h"
#include "match/view/view_settings.h"

namespace tavlo {

void MatchAccess::Start() {
  const SettingsStore* store = scene().Service<SettingsStore>();
  if (!store) return;
  _leftHanded = store->GetInt(view_settings::kLeftHanded, 0) != 0;
  _large = store->GetInt(view_settings::kLargeTargets, 0) != 0;
  if (_leftHanded)
    for (auto& h : mirrored)
      if (Node* n = h.Get()) n->localPosition.x = -n->localPosition.x;
  if (_large)
    for (auto& h : targets)
      if (Node* n = h.Get()) {
        // Multiplies the scale already set: 0.5 becomes 0.65 at the default 1.3.
        n->localScale.x *= largeScale;
        n->localScale.y *= largeScale;
      }
}

}  // namespace tavlo
