#pragma once
// What a match asks of adverts: a rewarded video, whose reward follows once the player
// has earned it, and a plain advert after a match. The online layer supplies the
// service; a scene without one has no adverts and grants an undo at once.
#include <functional>

#include "engine/core/component.h"

namespace tavlo {

class Scene;

enum class AdvertReason { Undo, DoubleXp, AfterMatch };
const char* AdvertReasonName(AdvertReason reason);

class AdvertService : public Component {
 public:
  // `reward` runs when the reward is granted: at once, later, or never.
  virtual void ShowRewardedVideo(AdvertReason reason, std::function<void()> reward) = 0;
  virtual void ShowInterstitial(AdvertReason reason) = 0;

  // The scene's service, or none.
  static AdvertService* In(const Scene& scene);
};

}  // namespace tavlo
