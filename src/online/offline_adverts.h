#pragma once
// Adverts without an advert network: the undo's reward is granted at once (there is no
// video to watch first), and every other request is logged and answered with nothing.
#include "match/flow/advert_service.h"

namespace tavlo {

class OfflineAdverts : public AdvertService {
 public:
  void ShowRewardedVideo(AdvertReason reason, std::function<void()> reward) override;
  void ShowInterstitial(AdvertReason reason) override;
};

}  // namespace tavlo
