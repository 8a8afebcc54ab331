#include "scenes/menu_scene.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/picture.h"
#include "match/flow/tavlo_photon_manager.h"
#include "match/flow/view_slots.h"
#include "profile/result_holder.h"
#include "scenes/match_view.h"
#include "scenes/store_notice.h"

namespace tavlo {

void MenuStub::Start() {
  const ResultHolder* result = scene().FindObjectOfType<ResultHolder>(true);
  const GameResultStatus s = result ? result->GetLastResult() : GameResultStatus::none;
  _message = s == GameResultStatus::Win    ? "last match: won"
             : s == GameResultStatus::Lose ? "last match: lost"
                                           : "no match played";
  log().Info("menu: " + _message);
  if (label) label->text = _message + " - tap to play again";
}

void MenuStub::PlayAgain() {
  if (TavloPhotonManager* launcher = TavloPhotonManager::Instance()) launcher->StartOfflineMode();
}

void RegisterMenuScene(Scene& scene) {
  scene.RegisterScene("scn_menu", [](Scene& s) {
    Scene::BuildBatch batch(s);
    Node* root = s.CreateNode("Menu");
    root->AddComponent<ui::Canvas>();
    root->AddComponent<ui::EventSystem>();
    auto& menu = root->AddComponent<MenuStub>();
    Node* label = root->AddChild("Result");
    label->rect.size = {600, 100};
    label->localPosition = {0, 120, 0};
    menu.label = &view::Label(label, 44.0f);
    Node* again = root->AddChild("PlayAgain");
    again->rect.size = {360, 110};
    again->localPosition = {0, -80, 0};
    view::Box(again, {0.95f, 0.78f, 0.2f, 1}, 24.0f).raycastTarget = true;
    again->AddComponent<ui::Button>().OnClick.Add(menu, [&menu] { menu.PlayAgain(); });
    AddStoreNotice(root);
  });
}

}  // namespace tavlo
