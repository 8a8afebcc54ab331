#pragma once
// ArmyTutoController: the army screen's cards, shown once. The first time the main menu
// opens while the player has upgrade points to spend, it plays its cards one after the
// other over the menu, then opens the army screen. The flag is saved before the first
// card, so closing the application during the cards does not bring them back.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace tavlo {

class InGameIntro;
class Node;

class ArmyTutoController : public Component {
 public:
  std::vector<std::string> _intros;  // editor: card templates, in order

  // Told by the navigator each time the main menu is entered.
  void OnOpenMainMenu();
  bool Running() const { return _running; }
  // The card shown; none between cards and when not running.
  InGameIntro* CurrentCard() const { return _current.Get(); }

 protected:
  void Created() override;

 private:
  Routine Cards();
  bool _running = false;
  Handle<InGameIntro> _current;
};

}  // namespace tavlo
