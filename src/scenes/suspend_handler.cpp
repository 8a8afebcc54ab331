#include "scenes/suspend_handler.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/platform/app_lifecycle.h"
#include "match/flow/flow_controller.h"
#include "profile/user_data_manager.h"

namespace tavlo {

void SuspendHandler::Start() {
  Attach();
}

void SuspendHandler::Update() {
  // The platform may hand the scene its lifecycle after this object exists.
  if (!lifecycle_) Attach();
  // A platform that keeps stepping while out of sight (a minimised window) may end a
  // countdown then: play must not begin unseen.
  if (lifecycle_ && lifecycle_->suspended() && !pausedMatch_) PauseMatchInPlay();
}

void SuspendHandler::Attach() {
  auto* life = scene().Service<AppLifecycle>();
  if (!life || life == lifecycle_) return;
  lifecycle_ = life;
  life->OnSuspend.Add(*this, [this] { OnSuspend(); });
  life->OnResume.Add(*this, [this] { OnResume(); });
  // Already out of sight when the game started (a page opened in a background tab).
  if (life->suspended()) OnSuspend();
}

void SuspendHandler::PauseMatchInPlay() {
  FlowController* flow = FlowController::Instance();
  if (!flow || !flow->IsInit() || flow->GamePaused()) return;
  flow->Pause(true);
  pausedMatch_ = flow;
  log().Info("suspend: match paused at " + std::to_string(flow->LogicScaledTime()) + " s");
}

void SuspendHandler::OnSuspend() {
  PauseMatchInPlay();
  if (UserDataManager* profiles = UserDataManager::Instance()) {
    // A failed save is logged by the profile service, which keeps the profile in memory
    // and tries again at the next save.
    if (profiles->SaveProfileLocal()) log().Info("suspend: profile saved");
  }
}

void SuspendHandler::OnResume() {
  FlowController* flow = pausedMatch_.Get();
  pausedMatch_.Reset();
  if (!flow || !flow->GamePaused()) {
    log().Info("resume: nothing was paused");
    return;
  }
  flow->Pause(false);
  log().Info("resume: match resumed");
}

}  // namespace tavlo
