/*
 * Answers advert requests without showing anything: the undo's reward runs inside the call itself,
 * before it returns, and for other reasons the callback is dropped uncalled.
 */
#include "online/offline_adverts.h"

#include <string>

#include "engine/core/log.h"

namespace tavlo {

void OfflineAdverts::ShowRewardedVideo(AdvertReason reason, std::function<void()> reward) {
  if (reason == AdvertReason::Undo) {
    log().Info("advert for the undo: none offline; the reward is granted at once");
    // Calling an empty std::function throws, so a request without a reward is let pass.
    if (reward) reward();
    return;
  }
  log().Info(std::string("rewarded advert requested (") + AdvertReasonName(reason) +
             "): none offline; no reward");
}

void OfflineAdverts::ShowInterstitial(AdvertReason reason) {
  log().Info(std::string("interstitial advert requested (") + AdvertReasonName(reason) +
             "): none offline");
}

}  // namespace tavlo
