#pragma once
// Matchmaking without a server: a search is refused at once, so the service is never
// busy and never queued, and the navigator may always quit or close it.
#include "menus/online_shells.h"

namespace tavlo {

class OfflineMatchmaking : public MatchmakingService {
 public:
  // Asked by the ranked screen. Without a server nothing is queued; false.
  bool Search();
  void CancelRequest() override;
};

// The ranked screen's matchmaking panel; closing it hides it.
class OfflineMatchmakingPanel : public MatchmakingPanel {
 public:
  void Close() override;
};

}  // namespace tavlo
