/*
 * Takes a popup through opening and closing with two flags: isOpen is what was last asked for,
 * isTransitioning says that a clip is running. Close hands over to a routine that waits on
 * isTransitioning, and Update clears that flag once the animation stops.
 */
#include "menus/popup_controller.h"

#include "engine/anim/animation.h"
#include "engine/core/back_key.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "menus/blur_controller.h"
#include "menus/screen_messages.h"

namespace tavlo {

void PopupController::Enabled() {
  if (!_firstEnabled) return;
  _firstEnabled = false;
  if (!blur) {
    if (Node* root = scene().FindWithTag("blurRoot")) blur = root->GetComponent<BlurController>();
  }
  // Open sets isOpen before it activates the node, so a first enabling caused by Open does not
  // hide the popup again.
  if (!isOpen) node().SetActive(false);
}

void PopupController::TakeBlur() {
  if (_noBlur || _holdsBlur || !blur) return;
  blur->Activate();
  _holdsBlur = true;
}

void PopupController::ReleaseBlur() {
  if (!_holdsBlur) return;
  _holdsBlur = false;
  if (blur) blur->Deactivate();
}

void PopupController::Open() {
  if (isOpen) return;
  isOpen = true;
  _openedAt = time().frameCount;
  if (isTransitioning) {
    // The close still animates: open again once it has finished, rather than staying
    // marked open while hidden.
    _reopen = true;
    return;
  }
  ShowOpened();
}

void PopupController::ShowOpened() {
  TakeBlur();
  node().SetActive(true);
  SendToTree(node(), &ScreenMessages::OnEnterMenu);
  if (animation && animation->Play(animIn)) isTransitioning = true;
}

void PopupController::Close() {
  if (!isOpen || isTransitioning) {
    _reopen = false;  // a close asked for while it closes cancels a pending reopen
    return;
  }
  StartRoutine(CloseRoutine());
}

Routine PopupController::CloseRoutine() {
  // Cleared before the exit clip starts, so an Open during the clip passes its own isOpen check
  // and can ask for a reopen.
  isOpen = false;
  ReleaseBlur();
  SendToTree(node(), &ScreenMessages::OnQuitMenu);
  if (!animation || !animation->Play(animOut)) {
    node().SetActive(false);
    co_return;
  }
  isTransitioning = true;
  while (isTransitioning) co_await NextFrame{};
  // The routine is owned by this component: hiding the node ends it, so hide last.
  const bool reopen = _reopen && isOpen;
  _reopen = false;
  if (reopen) {
    ShowOpened();
  } else {
    node().SetActive(false);
  }
}

void PopupController::CloseImmediate() {
  isOpen = false;
  _reopen = false;
  isTransitioning = false;
  ReleaseBlur();
  // A CloseRoutine left waiting would wake after a later Open and hide the popup again.
  StopAllRoutines();
  node().SetActive(false);
}

void PopupController::Update() {
  if (animation && !animation->IsPlaying()) isTransitioning = false;
  if (!animation) isTransitioning = false;
  // TopOpen is checked before the key is taken, so a popup lower down leaves the press to the
  // newest one.
  if (isOpen && !isTransitioning && closeOnBackKey && TopOpen(scene()) == this) {
    if (BackKey* key = scene().Service<BackKey>(); key && key->Take(time())) Close();
  }
}

PopupController* PopupController::TopOpen(const Scene& scene) {
  PopupController* top = nullptr;
  // Popups opened in the same frame have equal _openedAt; with >= the one later in the list wins.
  for (PopupController* p : scene.FindObjectsOfType<PopupController>())
    if (p->isOpen && (!top || p->_openedAt >= top->_openedAt)) top = p;
  return top;
}

}  // namespace tavlo
