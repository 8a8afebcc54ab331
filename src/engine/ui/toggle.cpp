/*
 * SetIsOn updates the checkmark before telling listeners, while LateUpdate repeats Refresh so that
 * direct changes to interactable show too.
 */
#include "engine/ui/toggle.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"

namespace tavlo::ui {

void Toggle::SetIsOn(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  Refresh();
  if (notify) OnValueChanged.Invoke(on);
}

void Toggle::Refresh() {
  if (Node* mark = checkmark.Get())
    if (mark->activeSelf() != isOn_) mark->SetActive(isOn_);
  TintGraphics(node(), interactable ? Color::White() : disabledTint);
}

}  // namespace tavlo::ui
