#pragma once
// AndroidBackButton: the device's back key presses this button, exactly as a tap would,
// while the button is shown and can be pressed. Under an open popup only the popup's own
// buttons answer the key; while screens change nothing does.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace tavlo {

namespace ui {
class Button;
}

class AndroidBackButton : public Component {
 protected:
  void Created() override;
  void Update() override;

 private:
  Handle<ui::Button> _btn;
};

}  // namespace tavlo
