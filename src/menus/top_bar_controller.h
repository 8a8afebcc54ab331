#pragma once
// TopBarController: the menu scene's top bar (pawn balance, the screen's title, the
// highlighted tab) and its side menu, which slides in by moving the menu's view: the
// "camera" node holding everything the side menu pushes aside.
#include <array>
#include <string>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "menus/sub_menu.h"

namespace tavlo {

class Node;
namespace ui {
class Picture;
class Text;
struct PointerData;
}  // namespace ui

class TopBarController : public Component {
 public:
  static TopBarController* Instance() { return instance_; }

  Handle<ui::Text> _pawnCount;
  Handle<Node> _openNode, _closeNode;  // the view's positions, side menu open and closed
  Handle<Node> _camera;                // the view that moves
  Handle<Node> _friendHelpButton;      // hint pointing at the side menu
  Handle<ui::Text> _menuName;
  Handle<Node> _onMenuOpened, _onMenuClosed;
  Color _unselected{1, 1, 1, 0.55f};
  Color _selected{0.98f, 0.80f, 0.25f, 1};
  // The side menu's tab images by MenuTab (None unused).
  std::array<Handle<ui::Picture>, 7> _tabs;
  float timeToMoveMenu = 0.4f;

  Node* FriendHelpButton() const;
  void Refresh();
  void RefreshCurrentMenu(SubMenu menu);
  void ClearName();
  void ToggleMenu();
  void Close();
  // A horizontal drag: past 15 pixels one way opens, the other way closes.
  void OnDrag(const ui::PointerData& event);
  bool IsOpen() const { return _isOpen; }
  bool IsMoving() const { return _isMoving; }
  const std::string& Title() const;
  MenuTab HighlightedTab() const { return _highlighted; }

 protected:
  void Created() override;
  void Enabled() override;
  void Destroyed() override;

 private:
  Routine OpenRoutine();
  Routine CloseRoutine();
  Routine Slide(Node* to);

  static inline thread_local TopBarController* instance_ = nullptr;
  bool _isOpen = false;
  bool _isMoving = false;
  bool _firstEnabled = true;
  MenuTab _highlighted = MenuTab::None;
  ListenerId _refreshListener = 0;
};

}  // namespace tavlo
