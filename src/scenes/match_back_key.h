#pragma once
// The back key during a match: in play it asks whether to leave (leaving is a loss), as
// the quit button does; with that question up it answers "stay"; on the match-over card
// it goes on to the menus, as the card's button does.
#include "engine/core/component.h"

namespace tavlo {

class LeaveOnBackKey : public Component {
 protected:
  void Update() override;
};

}  // namespace tavlo
