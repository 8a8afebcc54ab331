/*
 * Plays a run of cards once per profile. OnOpenMainMenu checks the conditions, sets and saves the
 * flag, and starts Cards, which builds each template under this node, waits for its intro and
 * destroys it before building the next. At the end the node is hidden and the menu moves to the
 * army screen. _running spans the whole run and blocks a second start.
 */
#include "menus/army_tuto_controller.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "match/flow/in_game_intro.h"
#include "menus/menu_flow_controller.h"
#include "profile/user_data_manager.h"
#include "profile/user_profile.h"

namespace tavlo {

void ArmyTutoController::Created() {
  node().SetActive(false);
}

void ArmyTutoController::OnOpenMainMenu() {
  if (_running) return;
  UserDataManager* data = UserDataManager::Instance();
  UserProfile* profile = data ? data->Profile() : nullptr;
  if (!profile || profile->AvailablePoint() <= 0 || profile->Public.HasCompletedArmyTuto) return;
  node().SetActive(true);
  profile->Public.HasCompletedArmyTuto = true;
  // A failed save is only logged: the cards still play, and the flag in memory prevents a repeat
  // while this profile stays loaded.
  if (Status s = data->SaveArmyProfile(); !s)
    log().Error("army tutorial: its completion could not be saved: " + s.message());
  _running = true;
  StartRoutine(Cards());
}

Routine ArmyTutoController::Cards() {
  for (const std::string& name : _intros) {
    const Templates::Builder* build = scene().templates().Find(name);
    Node* card = build ? (*build)(scene(), &node()) : nullptr;
    InGameIntro* intro = card ? card->GetComponent<InGameIntro>() : nullptr;
    if (!intro) {
      log().Error("army tutorial: \"" + name + "\" is no card template; it is left out");
      // A template may build a node that has no InGameIntro; that node must still be removed.
      if (card) scene().Destroy(card);
      continue;
    }
    card->SetAsLastSibling();  // drawn on top
    _current = intro;
    co_await intro->Play();
    _current = nullptr;
    scene().Destroy(card);
  }
  _running = false;
  node().SetActive(false);
  if (MenuFlowController* nav = MenuFlowController::Instance())
    nav->GoToSubMenu(SubMenu::Army, false);
}

}  // namespace tavlo
