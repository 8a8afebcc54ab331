#include "tutorial/all_tutorial_controller.h"

#include "content/localize.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "match/flow/in_game_intro.h"
#include "menus/popup_controller.h"

namespace tavlo {

void AllTutorialController::OnEnterMenu() {
  if (_running) return;  // the popup was opened again while it still plays: one run
  cancelled = false;
  _running = true;
  StartRoutine(Gallery());
}

void AllTutorialController::OnQuitMenu() {
  // Closed by the gallery itself, by its close control or another way: no card stays.
  if (!_running) return;
  StopAllRoutines();
  DropCard();
  _running = false;
}

void AllTutorialController::CancelAll() {
  cancelled = true;
  if (InGameIntro* card = _currentIntro.Get()) {
    card->SetDismiss(true);  // a card still coming in clears it and waits for its tap
    return;
  }
  // Between cards, or before the first: nothing to dismiss, the gallery just closes.
  if (PopupController* popup = _popupController.Get()) popup->Close();
}

void AllTutorialController::DropCard() {
  _currentIntro = nullptr;
  if (Node* card = _card.Get()) scene().Destroy(card);
  _card = nullptr;
}

Routine AllTutorialController::Gallery() {
  const size_t count = _intros.size();
  for (size_t i = 0; i < count && !cancelled; ++i) {
    if (ui::Text* index = _index.Get())
      index->text = Localize("{0}/{1}", {std::to_string(i + 1), std::to_string(count)});
    const Templates::Builder* build = scene().templates().Find(_intros[i]);
    Node* root = _introRoot.Get();
    Node* card = build && root ? (*build)(scene(), root) : nullptr;
    InGameIntro* intro = card ? card->GetComponent<InGameIntro>() : nullptr;
    if (!intro) {
      log().Error("tutorial gallery: card " + std::to_string(i + 1) + " (\"" + _intros[i] +
                  "\") has no card template; it is left out");
      if (card) scene().Destroy(card);
      continue;
    }
    card->SetAsFirstSibling();  // behind the counter and the close control
    _card = card;
    _currentIntro = intro;
    co_await intro->Play();
    DropCard();
  }
  _running = false;
  if (PopupController* popup = _popupController.Get()) popup->Close();
}

}  // namespace tavlo
