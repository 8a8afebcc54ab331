/*
 * Shows the pawn balance, title and highlighted tab, and slides the side menu by moving the view
 * node. The first enable subscribes to profile refreshes, which update the balance only; title and
 * tab change through RefreshCurrentMenu. Drags, ToggleMenu and Close all start OpenRoutine or
 * CloseRoutine, which share _isOpen and _isMoving so that one slide runs at a time.
 */
#include "menus/top_bar_controller.h"

#include <cmath>

#include "content/localize.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/store/settings_store.h"
#include "engine/ui/picture.h"
#include "engine/ui/pointer.h"
#include "engine/ui/text.h"
#include "menus/online_shells.h"
#include "profile/profile_keys.h"
#include "profile/user_data_manager.h"

namespace tavlo {

void TopBarController::Created() {
  // A second bar removes its own node and leaves the first in place. Destroyed clears instance_
  // only for its owner, so the duplicate's end does not unset the first.
  if (instance_ && instance_ != this) {
    scene().Destroy(&node());
    return;
  }
  instance_ = this;
}

void TopBarController::Destroyed() {
  if (UserDataManager* data = UserDataManager::Instance(); data && _refreshListener)
    data->OnUserDataRefreshed.Remove(_refreshListener);
  if (instance_ == this) instance_ = nullptr;
}

void TopBarController::Enabled() {
  // Later enables do nothing; a second pass would add another listener and overwrite the id needed
  // to remove the first.
  if (!_firstEnabled) return;
  _firstEnabled = false;
  const SettingsStore* store = scene().Service<SettingsStore>();
  // The key is written by OpenRoutine, so the hint stays hidden once the side menu has been
  // opened.
  if (store && store->HasKey(ProfileKeys::kMenuOpenedOnce) && _friendHelpButton)
    _friendHelpButton->SetActive(false);
  if (UserDataManager* data = UserDataManager::Instance())
    _refreshListener = data->OnUserDataRefreshed.Add(*this, [this] { Refresh(); });
  if (_onMenuOpened) _onMenuOpened->SetActive(false);
  if (_onMenuClosed) _onMenuClosed->SetActive(true);
  Refresh();
}

Node* TopBarController::FriendHelpButton() const {
  return _friendHelpButton.Get();
}

void TopBarController::Refresh() {
  UserDataManager* data = UserDataManager::Instance();
  if (!data || !data->Profile() || !_pawnCount) return;
  _pawnCount->text = std::to_string(data->Profile()->PawnCount);
}

const std::string& TopBarController::Title() const {
  // The method returns a reference, so the empty answer needs a string that outlives the call.
  static const std::string kNone;
  return _menuName ? _menuName->text : kNone;
}

void TopBarController::RefreshCurrentMenu(SubMenu menu) {
  for (const Handle<ui::Picture>& tab : _tabs)
    if (tab) tab->color = _unselected;
  _highlighted = MenuTab::None;
  // Checked before ScreenInfo, which would answer a bad value with the AppStart row.
  if (!IsValidSubMenu(menu)) {
    if (_menuName) _menuName->text = SubMenuName(menu);
    return;
  }
  const MenuScreenInfo& info = ScreenInfo(menu);
  if (_menuName) {
    if (info.titleIsPlayerName) {
      UserDataManager* data = UserDataManager::Instance();
      _menuName->text = data && data->Profile() ? data->Profile()->DisplayName : "";
    } else {
      // An empty key gives an empty title without going through Localize.
      _menuName->text = *info.titleKey ? Localize(info.titleKey) : "";
    }
  }
  // The leaderboard tab is never the highlighted one.
  if (info.tab != MenuTab::None && info.tab != MenuTab::Leaderboard) {
    _highlighted = info.tab;
    // The array is indexed by the enum's value, so Army is entry 3; a new tab needs a larger
    // array.
    if (const Handle<ui::Picture>& tab = _tabs[static_cast<size_t>(info.tab)]; tab)
      tab->color = _selected;
  }
}

void TopBarController::ClearName() {
  if (_menuName) _menuName->text.clear();
}

void TopBarController::OnDrag(const ui::PointerData& event) {
  // The whole gesture so far, so a slow drag opens the menu as a quick one does.
  const float dx = event.position.x - event.pressPosition.x;
  // A press at x 100 opens at 116 but not at 115. Further events of the same drag may start more
  // routines, which end at their own state checks.
  if (dx < -15.0f) {
    StartRoutine(CloseRoutine());
  } else if (dx > 15.0f) {
    StartRoutine(OpenRoutine());
  }
}

void TopBarController::ToggleMenu() {
  // Comes first, so a tap during a slide leaves the matchmaking panel alone too.
  if (_isMoving) return;
  if (MatchmakingPanel* panel = scene().FindObjectOfType<MatchmakingPanel>()) panel->Close();
  StartRoutine(_isOpen ? CloseRoutine() : OpenRoutine());
}

void TopBarController::Close() {
  if (!_isMoving && _isOpen) StartRoutine(CloseRoutine());
}

Routine TopBarController::Slide(Node* to) {
  // With no view or target the slide ends at once, and the caller still records the new state.
  if (!_camera || !to) co_return;
  TweenHandle move = TweenRunner::Of(scene()).Move(*_camera, to->localPosition, timeToMoveMenu,
                                                   Ease::OutQuint, {.owner = this});
  while (move.IsRunning()) co_await NextFrame{};
}

Routine TopBarController::OpenRoutine() {
  // Everything above the state check runs on every call, even when the menu is already open or
  // moving.
  if (SettingsStore* store = scene().Service<SettingsStore>())
    (void)store->SetInt(ProfileKeys::kMenuOpenedOnce, 1);
  if (_friendHelpButton) _friendHelpButton->SetActive(false);
  if (const Handle<ui::Picture>& shop = _tabs[static_cast<size_t>(MenuTab::Shop)]; shop)
    shop->node().SetActive(true);
  if (_isOpen || _isMoving) co_return;
  if (_onMenuOpened) _onMenuOpened->SetActive(true);
  if (_onMenuClosed) _onMenuClosed->SetActive(false);
  // Set before the wait, so another open or close started during the slide ends at its check.
  // _isOpen changes only after the slide, so until then IsOpen answers the old state.
  _isMoving = true;
  co_await Slide(_openNode.Get());
  _isOpen = true;
  _isMoving = false;
}

Routine TopBarController::CloseRoutine() {
  if (!_isOpen || _isMoving) co_return;
  if (_onMenuOpened) _onMenuOpened->SetActive(false);
  if (_onMenuClosed) _onMenuClosed->SetActive(true);
  _isMoving = true;
  co_await Slide(_closeNode.Get());
  _isOpen = false;
  _isMoving = false;
}

}  // namespace tavlo
