#pragma once
// The back key during a match: in play it gives the match up (a loss, as quitting is),
// on the match-over card it goes on to the menus, as the card's button does.
#include "engine/core/component.h"

namespace tavlo {

class LeaveOnBackKey : public Component {
 protected:
  void Update() override;
};

}  // namespace tavlo
