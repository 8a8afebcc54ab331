/*
 * Looks each frame for a release of the back key and, if this button can be pressed and no popup
 * or screen change stands in the way, invokes its click event.
 */
#include "menus/android_back_button.h"

#include "engine/core/back_key.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "menus/menu_flow_controller.h"
#include "menus/popup_controller.h"

namespace tavlo {

void AndroidBackButton::Created() {
  _btn = node().GetComponent<ui::Button>();
}

void AndroidBackButton::Update() {
  BackKey* key = scene().Service<BackKey>();
  if (!key || !key->ReleasedThisFrame(time())) return;
  if (!_btn || !_btn->interactable || !node().activeInHierarchy()) return;
  if (PopupController* top = PopupController::TopOpen(scene())) {
    if (!node().IsDescendantOf(&top->node())) return;
  } else if (MenuFlowController* menu = MenuFlowController::Instance();
             menu && menu->IsTransitionning()) {
    return;  // the blocker holds taps while screens change; the key waits too
  }
  // Taken only after the checks above have passed, so a button that may not answer does not use up
  // the key.
  if (key->Take(time())) _btn->OnClick.Invoke();
}

}  // namespace tavlo
