#pragma once
// ErrorPopupController: the popup that tells the player what went wrong, in their
// language, with a way to the shop when more pawns would help.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace tavlo {

class Node;
class PopupController;
namespace ui {
class Text;
}

class ErrorPopupController : public Component {
 public:
  static ErrorPopupController* Instance() { return instance_; }

  Handle<ui::Text> text;
  Handle<Node> _shopButton;
  Handle<PopupController> _popupController;

  // `error` is a text key.
  void ShowError(const std::string& error, bool showShopButton);

 protected:
  void Created() override;
  void Destroyed() override;

 private:
  static inline thread_local ErrorPopupController* instance_ = nullptr;
};

}  // namespace tavlo
