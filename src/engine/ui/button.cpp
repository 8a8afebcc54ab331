/*
 * Each late update derives one tint from the button's state and sets it on every graphic found
 * from its node down.
 */
#include "engine/ui/button.h"

#include "engine/core/node.h"
#include "engine/ui/graphic.h"

namespace tavlo::ui {

void TintGraphics(const Node& node, Color tint) {
  for (Graphic* g : node.GetComponentsInChildren<Graphic>(true)) g->stateTint = tint;
}

void Button::LateUpdate() {
  // Drops a press held while the button was turned off, so it does not look held when turned on
  // again.
  if (!interactable) pressed_ = false;
  TintGraphics(node(), !interactable ? disabledTint : pressed_ ? pressedTint : normalTint);
}

}  // namespace tavlo::ui
