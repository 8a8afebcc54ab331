#include "scenes/menu_scene.h"

#include "engine/core/node.h"
#include "profile/result_holder.h"

namespace tavlo {

void MenuStub::Start() {
  const ResultHolder* result = scene().FindObjectOfType<ResultHolder>(true);
  const GameResultStatus s = result ? result->GetLastResult() : GameResultStatus::none;
  _message = s == GameResultStatus::Win    ? "last match: won"
             : s == GameResultStatus::Lose ? "last match: lost"
                                           : "no match played";
  log().Info("menu: " + _message);
}

void RegisterMenuScene(Scene& scene) {
  scene.RegisterScene("scn_menu", [](Scene& s) { s.CreateNode("Menu")->AddComponent<MenuStub>(); });
}

}  // namespace tavlo
