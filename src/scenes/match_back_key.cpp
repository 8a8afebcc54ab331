/*
 * Turns a released back key into at most one action per frame, chosen by match state: the open
 * quit question comes first, then the waiting outro, then running play.
 */
#include "scenes/match_back_key.h"

#include "engine/core/back_key.h"
#include "engine/core/scene.h"
#include "match/flow/flow_controller.h"
#include "match/flow/in_game_objective_controller.h"
#include "scenes/quit_confirm.h"

namespace tavlo {

void LeaveOnBackKey::Update() {
  BackKey* key = scene().Service<BackKey>();
  if (!key || !key->ReleasedThisFrame(time())) return;
  FlowController* flow = FlowController::Instance();
  auto* objectives = scene().FindObjectOfType<InGameObjectiveController>(true);
  QuitConfirm* quit = scene().FindObjectOfType<QuitConfirm>(true);
  if (quit && quit->IsOpen()) {
    if (key->Take(time())) quit->Stay();
  } else if (objectives && objectives->IsOutroWaiting()) {
    if (key->Take(time())) objectives->OnQuitOutro();
  } else if (quit && flow && flow->IsInit() && !flow->GamePaused()) {
    // Take is called only inside a matching branch, so a release during a pause stays unclaimed
    // here.
    if (key->Take(time())) quit->Open();
  }
}

}  // namespace tavlo
