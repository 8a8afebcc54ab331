#pragma once
// MenuFlowController: the menu scene's navigator. Exactly one screen is current; going to
// another plays the leaving screen's exit clip and the entering screen's entry clip,
// blocks taps while they run, tells both screens (OnQuitMenu, OnEnterMenu), refreshes the
// top bar, picks the music and shows or hides the back button. Once the login is over it
// chooses the first screen, and it starts matches.
//
// Adding a screen: build its node tree with an Animation holding its entry and exit clips
// (names in sub_menu.cpp) and call RegisterScreen; the screen's controllers derive from
// ScreenMessages to hear when it is entered and left. Buttons navigate with
// GoToSubMenu(SubMenu) or GoToSubMenu("Name"), and go back with OnBackClick.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "content/types.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "menus/sub_menu.h"
#include "profile/menu_hooks.h"

namespace tavlo {

class Animation;
class ArmyTutoController;
class ErrorPopupController;
class LoadingBase;
class MainMenuSelector;
class Node;
class PopupController;
class TopBarController;
struct LevelData;

class MenuFlowController : public Component, public MenuFlowHooks {
 public:
  static MenuFlowController* Instance() { return instance_; }

  // Set when the scene is built.
  Handle<Node> _backButton;  // its Animation holds "BackButtonIn" and "BackButtonOut"
  Handle<LoadingBase> _loading;
  Handle<Node> _discreetLoading;
  Handle<ErrorPopupController> _errorPopup;
  Handle<PopupController> _helpPopup;
  Handle<PopupController> _leaderboardPopup;
  Handle<PopupController> _waitingFriendPopup;
  Handle<TopBarController> _topBarController;
  Handle<ArmyTutoController> _armyTutoController;
  Handle<MainMenuSelector> _mainMenuSelector;
  const LevelData* _tutorialLevelData = nullptr;
  bool _useNewTutorial = false;
  Handle<Node> _inputBlocker;

  // The screen of `menu` is the node of `animation`; a screen registered twice keeps the
  // newer one. Screens without an object (GameSelection, LevelUp, LoseResult) are never
  // registered.
  void RegisterScreen(SubMenu menu, Animation& animation);
  Animation* ScreenAnimation(SubMenu menu) const;

  void GoToSubMenu(SubMenu subMenu, bool noAnim = false);
  // The exact enum name ("Army"); anything else is logged and changes nothing.
  void GoToSubMenu(std::string_view subMenu);
  void OnBackClick();
  void SetBackButton(bool shouldBeActive, bool noAnim);
  void CloseMainMenu();
  void OnLoginOver() override;
  void ShowLoginScreen() override;
  void FirstLoginFlowStep1();
  void NewFirstLoginFlowStep1();
  void StartLoading(const std::string& text);
  void StopLoading();
  void ShowError(const std::string& text);
  void StartLoadingDiscreet(const std::string& text);
  void StopDiscreetLoading();

  // Match starts. A start without a level is logged and does nothing.
  void OnClickOfflineTraining(const LevelData* levelData);
  void OnClickStoryNode(const LevelData* levelData, int levelIndex);
  // Two players at this screen on `levelData`, black wearing the crown and skin set given
  // (ids; empty: none, the level's own).
  void OnClickTwoPlayers(const LevelData* levelData, const std::string& blackCrown,
                         const std::string& blackSkinSet);
  void CancelGameStart() { _processing = false; }

  SubMenu CurrentSubMenu() const { return _currentSubMenu; }
  bool IsTransitionning() const { return isTransitionning; }
  bool IsProcessing() const { return _processing; }
  bool BackButtonActive() const { return _backButtonActive; }
  LoadingBase* Loading() const;
  PopupController* WaitingFriendPopup() const;
  size_t MenuStackSize() const { return _menuStack.size(); }

 protected:
  void Created() override;
  void Enabled() override;
  void LateUpdate() override;
  void Destroyed() override;

 private:
  Node* ScreenNode(SubMenu menu) const;
  bool AnyScreenPlaying() const;
  void EndTransition();
  void CheckQuitKey();
  void PlayMusicFor(SubMenu menu);
  Routine HideBackButton();

  static inline thread_local MenuFlowController* instance_ = nullptr;
  std::array<Handle<Animation>, kSubMenuCount> _screens;
  SubMenu _currentSubMenu = SubMenu::AppStart;
  SubMenu _transitioningOutSubMenu = SubMenu::AppStart;
  bool isTransitionning = false;
  std::vector<SubMenu> _menuStack;
  bool _backButtonActive = false;
  bool _processing = false;
  bool _enterOnlineMenu = false;
  bool _firstEnabled = true;
  bool _firstScreenChosen = false;
  RoutineId _backButtonHide = 0;
};

}  // namespace tavlo
