/*
 * Moves the player between the menu's screens and starts offline matches from them. GoToSubMenu
 * plays the exit and entry clips, tells both screens and records the new one; LateUpdate then
 * watches the clips and, once none plays on an active screen, hides the other screens and lifts
 * the input blocker. OnLoginOver picks the first screen from the last result and the profile. The
 * match starts share `_processing`, which turns away further starts, and fill in GameParameter
 * before the launcher runs.
 */
#include "menus/menu_flow_controller.h"

#include "content/localize.h"
#include "content/records.h"
#include "engine/anim/animation.h"
#include "engine/core/back_key.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/platform/device_services.h"
#include "match/flow/game_parameter.h"
#include "match/flow/loading_base.h"
#include "match/flow/tavlo_photon_manager.h"
#include "menus/army_tuto_controller.h"
#include "menus/audio_manager.h"
#include "menus/main_menu_selector.h"
#include "menus/online_shells.h"
#include "menus/popup_controller.h"
#include "menus/screen_messages.h"
#include "menus/top_bar_controller.h"
#include "profile/result_holder.h"
#include "profile/user_data_manager.h"

namespace tavlo {

namespace {

// A match against the computer after a two-player one: black is the computer's again.
void ClearTwoPlayers(GameParameter& param) {
  param.TwoPlayers = false;
  param.BlackCrown.clear();
  param.BlackSkinSet.clear();
}

}  // namespace

void MenuFlowController::Created() {
  if (instance_ && instance_ != this) {
    scene().Destroy(&node());
    return;
  }
  instance_ = this;
}

void MenuFlowController::Destroyed() {
  if (instance_ == this) instance_ = nullptr;
}

void MenuFlowController::RegisterScreen(SubMenu menu, Animation& animation) {
  // The menu's value is the index into `_screens`, so it has to be valid before anything is
  // stored.
  if (!IsValidSubMenu(menu) || !ScreenInfo(menu).hasScreen) {
    log().Error("MenuFlowController: " + SubMenuName(menu) + " has no screen to register");
    return;
  }
  _screens[static_cast<size_t>(menu)] = &animation;
}

Animation* MenuFlowController::ScreenAnimation(SubMenu menu) const {
  return IsValidSubMenu(menu) ? _screens[static_cast<size_t>(menu)].Get() : nullptr;
}

Node* MenuFlowController::ScreenNode(SubMenu menu) const {
  Animation* a = ScreenAnimation(menu);
  return a ? &a->node() : nullptr;
}

LoadingBase* MenuFlowController::Loading() const {
  return _loading.Get();
}

PopupController* MenuFlowController::WaitingFriendPopup() const {
  return _waitingFriendPopup.Get();
}

// The scene's start, done when the navigator is first enabled: before any component's
// Start, so the start-up manager may start first or second and nothing here undoes what
// it chose. The first screen is chosen once, in OnLoginOver.
void MenuFlowController::Enabled() {
  if (!_firstEnabled) return;
  _firstEnabled = false;
  // The match starts raise this and do not lower it themselves; a freshly enabled navigator
  // accepts a start again.
  _processing = false;
  if (_discreetLoading) _discreetLoading->SetActive(false);
  if (_backButton) _backButton->SetActive(false);
  // Cleared along with hiding the node, because SetBackButton trusts this flag and would otherwise
  // skip the next show.
  _backButtonActive = false;
  isTransitionning = false;
  UserDataManager* data = UserDataManager::Instance();
  const bool loaded = data && data->ProfileLoaded();
  log().Info(std::string("Start menu flow ") + (loaded ? "True" : "False"));
  if (!loaded) log().Info("coming from game play");
  StopLoading();
}

void MenuFlowController::ShowLoginScreen() {
  StopLoading();
  GoToSubMenu(SubMenu::Login, false);
}

void MenuFlowController::GoToSubMenu(std::string_view subMenu) {
  std::optional<SubMenu> menu = ParseSubMenu(subMenu);
  if (!menu) {
    log().Error("MenuFlowController: \"" + std::string(subMenu) + "\" names no screen");
    return;
  }
  GoToSubMenu(*menu, false);
}

void MenuFlowController::GoToSubMenu(SubMenu subMenu, bool noAnim) {
  log().Info("Go to : " + SubMenuName(subMenu));
  if (_leaderboardPopup) _leaderboardPopup->Close();
  // Leaves before the blocker goes up, so asking for the current screen starts no transition. The
  // leaderboard popup has been closed even then.
  if (!IsValidSubMenu(subMenu) || subMenu == _currentSubMenu) return;
  if (MatchmakingPanel* panel = scene().FindObjectOfType<MatchmakingPanel>()) panel->Close();
  if (_inputBlocker) _inputBlocker->SetActive(true);
  // The transition is under way from now: one in which no clip ever plays ends on the
  // next frame instead of leaving the blocker up.
  isTransitionning = true;

  // Kept because `_currentSubMenu` is overwritten below, while the messages and the stack still
  // need the screen being left.
  const SubMenu old = _currentSubMenu;
  const MenuScreenInfo& leaving = ScreenInfo(old);
  const MenuScreenInfo& entering = ScreenInfo(subMenu);
  if (old == SubMenu::AppStart) {
    // The first navigation has no screen to animate out, so the registered ones are hidden and the
    // entered one appears alone.
    for (const Handle<Animation>& screen : _screens)
      if (screen) screen->node().SetActive(false);
  } else if (Animation* out = ScreenAnimation(old); out && out->node().activeInHierarchy()) {
    // The leaving screen stays active while its exit clip plays; EndTransition hides it.
    out->Play(leaving.exitClip);
  }
  if (old == SubMenu::FriendInvite) _enterOnlineMenu = false;

  if (subMenu == SubMenu::MainMenu) {
    if (GameParameter* param = scene().FindObjectOfType<GameParameter>(true)) param->Reset();
    _enterOnlineMenu = false;
  }
  // Tells OnBackClick to return to the online menu from here; leaving the invite screen or
  // reaching the main menu clears it.
  if (subMenu == SubMenu::FriendInvite) _enterOnlineMenu = true;
  if (Animation* in = ScreenAnimation(subMenu)) {
    // Activated before its clip starts, since AnyScreenPlaying ignores clips on inactive screens
    // and would let the transition end early.
    in->node().SetActive(true);
    // The stack grows further down, so its size does not count this navigation yet.
    if (subMenu == SubMenu::Login && _menuStack.size() <= 1) {
      // The first screen of a cold start appears as it is, without holding taps.
      if (_inputBlocker) _inputBlocker->SetActive(false);
      isTransitionning = false;
    } else {
      in->Play(entering.entryClip);
    }
  }

  // The screen being left hears first, then the one entered. `_currentSubMenu` still holds the old
  // screen during both messages.
  if (Node* left = ScreenNode(old)) SendToTree(*left, &ScreenMessages::OnQuitMenu);
  if (Node* entered = ScreenNode(subMenu)) {
    SendToTree(*entered, &ScreenMessages::OnEnterMenu);
    if (subMenu == SubMenu::MainMenu && _armyTutoController) _armyTutoController->OnOpenMainMenu();
  }

  _menuStack.push_back(old);
  _transitioningOutSubMenu = old;
  _currentSubMenu = subMenu;
  if (_topBarController) _topBarController->RefreshCurrentMenu(subMenu);
  PlayMusicFor(subMenu);
  // The main menu is the one screen without a back button; there the back key may quit the game
  // instead.
  SetBackButton(subMenu != SubMenu::MainMenu, noAnim);
}

void MenuFlowController::PlayMusicFor(SubMenu menu) {
  AudioManager* audio = AudioManager::Instance();
  if (!audio) return;
  // The choice comes from the screen's table entry; Unchanged lets the present music run on.
  switch (ScreenInfo(menu).music) {
    case MenuMusic::Secondary:
      audio->PlaySecondaryMusic();
      break;
    case MenuMusic::Main:
      audio->PlayMainMusic();
      break;
    case MenuMusic::Unchanged:
      break;
  }
}

bool MenuFlowController::AnyScreenPlaying() const {
  // A clip on a hidden screen never advances; it must not hold the transition open.
  for (const Handle<Animation>& screen : _screens)
    if (screen && screen->IsPlaying() && screen->node().activeInHierarchy()) return true;
  return false;
}

// If a second navigation starts during the first, going from A to B to C, A and B can both still
// be active when the clips end. Both are hidden here and C stays.
void MenuFlowController::EndTransition() {
  if (_inputBlocker) _inputBlocker->SetActive(false);
  isTransitionning = false;
  // Only the current screen stays shown, however many navigations overlapped.
  for (size_t i = 0; i < _screens.size(); ++i)
    if (_screens[i] && static_cast<SubMenu>(i) != _currentSubMenu)
      _screens[i]->node().SetActive(false);
}

void MenuFlowController::LateUpdate() {
  if (AnyScreenPlaying()) {
    // A clip on an active screen counts as a transition even when no navigation started it, so
    // quitting waits for it too.
    isTransitionning = true;
  } else if (isTransitionning) {
    EndTransition();
  }
  // Checked after the transition state is brought up to date, so the key is judged by this frame's
  // state.
  CheckQuitKey();
}

void MenuFlowController::CheckQuitKey() {
  BackKey* key = scene().Service<BackKey>();
  if (!key || !key->ReleasedThisFrame(time())) return;
  // Quitting is offered only on the main menu at rest. With the back button active, the key is
  // left for that button.
  if (isTransitionning || _backButtonActive || _currentSubMenu != SubMenu::MainMenu) return;
  // An open popup keeps the key from quitting the game.
  if (PopupController::TopOpen(scene())) return;
  const MatchmakingService* matchmaking = scene().FindObjectOfType<MatchmakingService>(true);
  // A player who is queued or in the middle of a matchmaking request does not quit by this key;
  // without the service there is no quitting either.
  if (!matchmaking || matchmaking->IsBusy() || matchmaking->IsQueued()) return;
  // Claimed last, so a release refused by a condition above is not used up here.
  if (!key->Take(time())) return;
  log().Info("QUIT");
  if (DeviceServices* device = scene().Service<DeviceServices>()) device->Quit();
}

void MenuFlowController::SetBackButton(bool shouldBeActive, bool noAnim) {
  // The flag is kept even without a button, since CheckQuitKey reads it.
  if (!_backButton) {
    _backButtonActive = shouldBeActive;
    return;
  }
  Animation* anim = _backButton->GetComponent<Animation>();
  if (shouldBeActive) {
    if (_backButtonActive) return;
    // A hide still waiting for its clip is stopped; left running, it could later zero the handle
    // of a newer hide.
    if (_backButtonHide) StopRoutine(_backButtonHide);
    _backButtonHide = 0;
    _backButton->SetActive(true);
    _backButtonActive = true;
    if (anim) anim->Play("BackButtonIn");
    return;
  }
  if (!_backButtonActive) return;
  // Lowered before the clip ends: a button on its way out counts as inactive, and HideBackButton
  // hides the node only while this is false.
  _backButtonActive = false;
  if (noAnim || !anim) {
    if (anim) anim->Sample("BackButtonOut", 1.0f);
    // Posed at its end and hidden, so the back key never presses a button out of sight.
    _backButton->SetActive(false);
    return;
  }
  _backButtonHide = StartRoutine(HideBackButton());
}

Routine MenuFlowController::HideBackButton() {
  Animation* anim = _backButton ? _backButton->GetComponent<Animation>() : nullptr;
  if (anim) anim->Play("BackButtonOut");
  // Also ends when the button's node becomes inactive, where the clip would never finish.
  while (anim && anim->IsPlaying("BackButtonOut") && anim->node().activeInHierarchy())
    co_await NextFrame{};
  // Looked at again after the wait, because the button may have been shown again or destroyed in
  // the meantime.
  if (_backButton && !_backButtonActive) _backButton->SetActive(false);
  _backButtonHide = 0;
}

void MenuFlowController::OnBackClick() {
  // From the invite screen back leads to the online menu, and a second press from there to the
  // main menu.
  if (_enterOnlineMenu) {
    _enterOnlineMenu = false;
    GoToSubMenu(SubMenu::OnlineMenu, false);
  } else {
    GoToSubMenu(SubMenu::MainMenu, false);
  }
}

void MenuFlowController::CloseMainMenu() {
  if (_topBarController) _topBarController->Close();
}

void MenuFlowController::OnLoginOver() {
  // The friend list is told, and a queued request cancelled, at each report; only the choice of
  // screen below happens once.
  if (FriendList* friends = scene().FindObjectOfType<FriendList>(true)) friends->OnLoginOver();
  if (MatchmakingService* m = scene().FindObjectOfType<MatchmakingService>(true);
      m && m->IsQueued())
    m->CancelRequest();
  // The start-up may report the end of the login more than once (the offline start, then
  // a new player's naming); the first screen is chosen at the first report only.
  if (_firstScreenChosen) return;
  _firstScreenChosen = true;

  ResultHolder* result = scene().FindObjectOfType<ResultHolder>(true);
  // A finished match gets the result screen only if XP, rating or pawns changed. A story match
  // that changed none of them returns to the story screen below.
  if (result && result->GetLastResult() != GameResultStatus::none &&
      (result->XpDifference() != 0 || result->RatingDifference() != 0 ||
       result->PawnDifference() != 0)) {
    GoToSubMenu(SubMenu::WinResult, false);  // the result screen presents and resets it
    return;
  }
  // The story flag is read before Reset, and the result is reset before the story screen opens.
  if (result && result->IsStoryMode) {
    result->Reset();
    GoToSubMenu(SubMenu::StoryMode, false);
    return;
  }
  if (result) result->Reset();
  UserDataManager* data = UserDataManager::Instance();
  UserProfile* profile = data ? data->Profile() : nullptr;
  // Without a profile the first-time flow is skipped and the main menu opens.
  if (profile && !profile->Public.FirstTimeLoginSeen) {
    if (_useNewTutorial && _tutorialLevelData) {
      NewFirstLoginFlowStep1();
    } else {
      GoToSubMenu(SubMenu::MainMenu, false);
      // Runs after the main menu is entered: MainMenuSelector::Created turns the arrow and blocker
      // off, so if the ring is created on that activation, switching them on earlier would be
      // undone.
      FirstLoginFlowStep1();
    }
    return;
  }
  GoToSubMenu(SubMenu::MainMenu, false);
}

void MenuFlowController::FirstLoginFlowStep1() {
  if (_topBarController)
    if (Node* help = _topBarController->FriendHelpButton()) help->SetActive(false);
  MainMenuSelector* ring = _mainMenuSelector ? _mainMenuSelector.Get()
                                             : scene().FindObjectOfType<MainMenuSelector>(true);
  if (ring) ring->SetFirstLoginEnabled(true);
  if (UserDataManager* data = UserDataManager::Instance(); data && data->Profile()) {
    // Marked as seen when the guide is shown, not when the player completes it, and handed on for
    // saving at once.
    data->Profile()->Public.FirstTimeLoginSeen = true;
    data->SaveArmyProfile();
  }
  log().Info("step 1");
}

void MenuFlowController::NewFirstLoginFlowStep1() {
  if (UserDataManager* data = UserDataManager::Instance(); data && data->Profile()) {
    data->Profile()->Public.FirstTimeLoginSeen = true;
    data->SaveArmyProfile();
  }
  // The new tutorial goes straight into story level 0 without opening the main menu first. The
  // seen mark is set before the match takes over.
  OnClickStoryNode(_tutorialLevelData, 0);
  log().Info("new step 1");
}

void MenuFlowController::StartLoading(const std::string& text) {
  if (_loading) _loading->StartLoading(text, false);
}

void MenuFlowController::StopLoading() {
  if (_loading) _loading->StopLoading();
}

void MenuFlowController::ShowError(const std::string& text) {
  if (_loading) _loading->ShowError(text);
}

void MenuFlowController::StartLoadingDiscreet(const std::string& /*text*/) {
  if (_discreetLoading) _discreetLoading->SetActive(true);
}

void MenuFlowController::StopDiscreetLoading() {
  if (_discreetLoading) _discreetLoading->SetActive(false);
}

void MenuFlowController::OnClickOfflineTraining(const LevelData* levelData) {
  // A second tap while a match is being started is dropped, so the launcher is not run twice.
  if (_processing) return;
  if (!levelData) {
    log().Error("MenuFlowController: a training start without a level; no match is started");
    return;
  }
  TavloPhotonManager* launcher = TavloPhotonManager::Instance();
  GameParameter* param = scene().FindObjectOfType<GameParameter>(true);
  // Both are looked up before `_processing` is raised, so a refused start leaves the menu able to
  // try again.
  if (!launcher || !param) {
    log().Error("MenuFlowController: no match launcher; no match is started");
    return;
  }
  _processing = true;
  StartLoading(Localize("txt_loadinghumor1"));
  param->LevelData = levelData;
  param->IsStoryMode = false;
  // GameParameter may still hold a two-player match's settings; without this, black would stay a
  // second player with the chosen crown and skin.
  ClearTwoPlayers(*param);
  launcher->StartOfflineMode();
}

void MenuFlowController::OnClickTwoPlayers(const LevelData* levelData,
                                           const std::string& blackCrown,
                                           const std::string& blackSkinSet) {
  if (_processing) return;
  if (!levelData) {
    log().Error("MenuFlowController: a two-player start without a level; no match is started");
    return;
  }
  TavloPhotonManager* launcher = TavloPhotonManager::Instance();
  GameParameter* param = scene().FindObjectOfType<GameParameter>(true);
  if (!launcher || !param) {
    log().Error("MenuFlowController: no match launcher; no match is started");
    return;
  }
  _processing = true;
  StartLoading(Localize("txt_loadinghumor1"));
  param->LevelData = levelData;
  param->IsStoryMode = false;
  param->IsFake = false;
  // Set together with black's crown and skin set, which the training and story starts clear again.
  param->TwoPlayers = true;
  param->BlackCrown = blackCrown;
  param->BlackSkinSet = blackSkinSet;
  launcher->StartOfflineMode();
}

void MenuFlowController::OnClickStoryNode(const LevelData* levelData, int levelIndex) {
  if (_processing) return;
  if (!levelData) {
    log().Error("MenuFlowController: a story start without a level (index " +
                std::to_string(levelIndex) + "); no match is started");
    return;
  }
  TavloPhotonManager* launcher = TavloPhotonManager::Instance();
  GameParameter* param = scene().FindObjectOfType<GameParameter>(true);
  if (!launcher || !param) {
    log().Error("MenuFlowController: no match launcher; no match is started");
    return;
  }
  // Raised only once the level, launcher and parameters are known to exist; from here on further
  // starts are ignored.
  _processing = true;
  StartLoading(Localize("txt_loadinghumor2"));
  param->LevelData = levelData;
  param->IsFake = false;
  param->IsStoryMode = true;
  // The index goes along with the level data, so the match's parameters hold the story position as
  // well as the level.
  param->LevelIndex = levelIndex;
  ClearTwoPlayers(*param);
  // Comes last, after the parameters are complete, so the launcher never starts on a mix of old
  // and new settings.
  launcher->StartOfflineMode();
}

}  // namespace tavlo
