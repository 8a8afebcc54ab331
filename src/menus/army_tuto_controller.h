#pragma once
// The army tutorial as the navigator sees it: told each time the main menu is entered.
// This base ignores the call; the tutorial derives from it and starts when the profile
// has unassigned army points and has not done the tutorial yet.
#include "engine/core/component.h"

namespace tavlo {

class ArmyTutoController : public Component {
 public:
  virtual void OnOpenMainMenu() {}
};

}  // namespace tavlo
