/*
 * Names advert reasons for display or logs and finds the scene's advert service by a fresh search
 * at each call, keeping no pointer.
 */
#include "match/flow/advert_service.h"

#include "engine/core/scene.h"

namespace tavlo {

const char* AdvertReasonName(AdvertReason reason) {
  switch (reason) {
    case AdvertReason::Undo:
      return "undo";
    case AdvertReason::DoubleXp:
      return "double xp";
    case AdvertReason::AfterMatch:
      return "after the match";
  }
  return "unknown";
}

AdvertService* AdvertService::In(const Scene& scene) {
  return scene.FindObjectOfType<AdvertService>(true);
}

}  // namespace tavlo
