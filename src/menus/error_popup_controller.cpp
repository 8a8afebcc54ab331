/*
 * Keeps one live popup instance for callers to reach and, on an error, fills in whichever parts
 * are set before opening the popup.
 */
#include "menus/error_popup_controller.h"

#include "content/localize.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "menus/popup_controller.h"

namespace tavlo {

void ErrorPopupController::Created() {
  if (instance_ && instance_ != this) {
    scene().Destroy(&node());
    return;
  }
  instance_ = this;
}

void ErrorPopupController::Destroyed() {
  // A duplicate refused in Created never held the slot, so its end must not clear it.
  if (instance_ == this) instance_ = nullptr;
}

void ErrorPopupController::ShowError(const std::string& error, bool showShopButton) {
  if (text) text->text = Localize(error);
  if (_shopButton) _shopButton->SetActive(showShopButton);
  if (_popupController) _popupController->Open();
}

}  // namespace tavlo
