#pragma once
// AllTutorialController: the help popup's gallery of cards. Each time the popup opens it
// plays every card in order under a page counter ("2/5"), then closes the popup; its
// close control cancels: the card shown goes (once it has finished coming in) and the
// popup closes after it. Closing the popup another way (the back key) ends the run.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "menus/screen_messages.h"

namespace tavlo {

class InGameIntro;
class Node;
class PopupController;
namespace ui {
class Text;
}

class AllTutorialController : public Component, public ScreenMessages {
 public:
  // Set in the editor.
  std::vector<std::string> _intros;  // card templates, in order
  Handle<Node> _introRoot;           // parent of the card shown
  Handle<PopupController> _popupController;
  Handle<ui::Text> _index;  // the page counter
  // The card shown; none between cards.
  Handle<InGameIntro> _currentIntro;
  bool cancelled = false;

  void OnEnterMenu() override;
  void OnQuitMenu() override;
  // Bound to the gallery's close control.
  void CancelAll();
  bool Running() const { return _running; }

 private:
  Routine Gallery();
  void DropCard();
  bool _running = false;
  Handle<Node> _card;
};

}  // namespace tavlo
