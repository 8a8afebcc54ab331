#include "tutorial/tutorial_beginner.h"

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "match/flow/flow_controller.h"
#include "profile/result_holder.h"
#include "profile/user_data_manager.h"
#include "profile/user_profile.h"
#include "tutorial/tutorial_step_base.h"

namespace tavlo {

void TutorialBeginner::Enabled() {
  if (_enabledOnce) return;
  _enabledOnce = true;
  // The layer is drawn with the match's interface, above the board and its bars.
  if (Node* layer = _uiLayer.Get())
    if (Node* canvas = scene().FindWithTag(_uiCanvasTag)) {
      layer->SetParent(canvas, false);
      layer->SetAsLastSibling();
    }
  if (Node* skip = _skipButton.Get()) skip->SetActive(false);
  StartRoutine(WaitForPlay());
}

Routine TutorialBeginner::WaitForPlay() {
  // The tutorial level has no countdown: play begins once the set-up is over.
  while (true) {
    const FlowController* flow = FlowController::Instance();
    if (flow && !flow->GamePaused()) break;
    co_await NextFrame{};
  }
  StartTutorial();
}

void TutorialBeginner::StartTutorial() {
  if (_started || _completionAsked) return;
  _started = true;
  for (size_t i = 0; i < _dialogs.size(); ++i)
    if (TutorialStepBase* step = _dialogs[i].Get()) {
      step->index = static_cast<int>(i);
      step->node().SetActive(false);
    }
  if (Node* skip = _skipButton.Get()) skip->SetActive(true);
  log().Info("tutorial started");
  StartRoutine(PlayAllSteps());
}

Routine TutorialBeginner::PlayAllSteps() {
  for (size_t i = 0; i < _dialogs.size(); ++i) {
    _tutorialIndex = static_cast<int>(i);
    if (TutorialStepBase* step = _dialogs[i].Get()) co_await step->PlayStep();
  }
  TutorialCompleted();
}

void TutorialBeginner::SkipTutorial() {
  if (_completionAsked) return;  // a second skip, or a skip after the last step
  StopAllRoutines();
  const size_t i = static_cast<size_t>(_tutorialIndex);
  if (_started && i < _dialogs.size())
    if (TutorialStepBase* step = _dialogs[i].Get()) step->CompleteStep();
  TutorialCompleted();
}

void TutorialBeginner::TutorialCompleted() {
  if (_completionAsked) return;
  _completionAsked = true;
  if (Node* skip = _skipButton.Get()) skip->SetActive(false);
  Update();
}

void TutorialBeginner::Update() {
  if (!_completionAsked || _completed) return;
  // The round ends only while play runs; a completion asked for during the set-up or a
  // pause (the help cards) waits for it, and is never lost.
  FlowController* flow = FlowController::Instance();
  if (!flow || flow->GamePaused()) return;
  Complete();
}

void TutorialBeginner::Complete() {
  _completed = true;
  if (UserDataManager* udm = UserDataManager::Instance()) {
    if (UserProfile* profile = udm->Profile()) profile->Public.HasCompletedBeginnerTuto = true;
    if (Status s = udm->SaveArmyProfile(); !s)
      log().Error("tutorial: the completion could not be saved: " + s.message());
  } else {
    log().Error("tutorial: no profile service; the completion is not saved");
  }
  if (ResultHolder* result = scene().FindObjectOfType<ResultHolder>(true))
    result->SetBeginnerTutoAnim(true);
  log().Info("tutorial completed");
  FlowController::Instance()->LocalEndGame(false, false);
}

}  // namespace tavlo
