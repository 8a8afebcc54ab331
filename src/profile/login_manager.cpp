/*
 * Runs the menu's start-up and logout. Start shows the login screen and goes straight on to the
 * offline start in the user data service. The sign-in calls end in LoginFinish, whose routine
 * waits for the profile, names a new player if needed and then tells the menu that login is over.
 * Panel, menu and service are looked up when needed, and a missing one is skipped or logged.
 */
#include "profile/login_manager.h"

#include "content/localize.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/store/settings_store.h"
#include "profile/change_user_name.h"
#include "profile/login_menu_controller.h"
#include "profile/menu_hooks.h"
#include "profile/profile_keys.h"
#include "profile/user_data_manager.h"

namespace tavlo {

std::string CreateGuestDisplayName(Random& random) {
  return Localize("txt_guestnbr", {random.Range(100000, 999999)});
}

void LoginManager::Created() {
  // A second manager removes itself without touching `instance_`, so the first keeps its state.
  if (instance_ && instance_ != this) {
    scene().Destroy(&node());
    return;
  }
  instance_ = this;
}

void LoginManager::Destroyed() {
  // A duplicate is destroyed too, and must not clear the pointer to the manager that stays.
  if (instance_ == this) instance_ = nullptr;
}

LoginMenuController* LoginManager::Controller() {
  // Looked up on first use, and again whenever the handle is empty.
  if (!_controller) _controller = scene().FindObjectOfType<LoginMenuController>(true);
  return _controller.Get();
}

void LoginManager::ShowOnPanel(const char* key, bool required) {
  if (LoginMenuController* c = Controller()) {
    c->StartLoading(Localize(key));
  } else if (required) {
    log().Warning(std::string("LoginManager: no login panel to show ") + key);
  }
}

void LoginManager::Start() {
  IsLoggedIn = false;
  IsStartup = true;
  if (MenuFlowHooks* menu = scene().FindObjectOfType<MenuFlowHooks>()) menu->ShowLoginScreen();
  if (Controller()) {
    log().Info("Start login Manager");
    ShowOnPanel("txt_connectingtoserver", false);
  }
  // Runs with or without a panel; the missing panel is reported there, since that message is
  // marked as required.
  WaitForConnection();
}

void LoginManager::WaitForConnection() {
  log().Info("Could not connect to game server, starting offline game.");
  ShowOnPanel("txt_couldnotconnectoffline", true);
  if (UserDataManager* data = UserDataManager::Instance()) {
    data->StartOfflineGame();
  } else {
    log().Error("LoginManager: no profile service; the menu cannot start");
  }
}

void LoginManager::HandleGameSparksAvailable() {
  if (IsLoggedIn) return;
  IsLoggingIn = true;
  ShowOnPanel("txt_authentification", false);
  OnClickDevice();
}

void LoginManager::OnClickDevice() {
  // No sign-in takes place: the id is a fixed text, and the empty name leaves the choice of name
  // to DoWaitUserProfile.
  LoginFinish("response.UserId", "");
}

void LoginManager::LoginFinish(const std::string& userId, const std::string& displayName) {
  // The routine can start before the update because it waits, then polls until the profile is
  // loaded.
  StartRoutine(DoWaitUserProfile(displayName));
  if (UserDataManager* data = UserDataManager::Instance()) data->UpdateInformation(userId);
}

void LoginManager::OnClickLoginFacebook() {
  ShowOnPanel("txt_loginusingfacebook", false);
}

Routine LoginManager::DoWaitUserProfile(std::string displayName) {
  ShowOnPanel("txt_fetchinguserprofile", false);
  co_await WaitSeconds{0.1};
  // The service is fetched anew on each pass, so one that appears late is still found.
  while (!UserDataManager::Instance() || !UserDataManager::Instance()->ProfileLoaded()) {
    log().Info("there is no user");
    co_await NextFrame{};
  }
  IsLoggingIn = true;
  UserDataManager* data = UserDataManager::Instance();
  UserProfile* profile = data->Profile();
  if (!profile) co_return;
  // A player who already has a name skips the greeting and the save. The menu chooses its screen
  // first, and then the one-time popup may open over it.
  if (profile->HasSetupUserName) {
    if (MenuFlowHooks* menu = scene().FindObjectOfType<MenuFlowHooks>()) {
      menu->OnLoginOver();
      if (ChangeUserName* popup = scene().FindObjectOfType<ChangeUserName>(true))
        popup->OneTimeUsernameAsk();
    }
    co_return;
  }
  // The name is taken from the login, else from the profile, else from a new guest name.
  log().Info("Oops New User");
  // The name already given to the new profile is kept, so the greeting and the menus
  // show the same name.
  std::string name = !displayName.empty()            ? displayName
                     : !profile->DisplayName.empty() ? profile->DisplayName
                                                     : CreateGuestDisplayName(random().looks);
  if (LoginMenuController* c = Controller())
    c->StartLoading(Localize("Hello {0}, welcome to Tavlo !", {name}));
  profile->DisplayName = name;
  // Set before the save, so the next login with this profile takes the short path above.
  profile->HasSetupUserName = true;
  data->SaveArmyProfile();
  data->UpdateInformation(profile->Id);
  if (MenuFlowHooks* menu = scene().FindObjectOfType<MenuFlowHooks>()) menu->OnLoginOver();
}

void LoginManager::Logout(bool /*stopGS*/) {
  if (SettingsStore* store = scene().Service<SettingsStore>()) {
    // The stored keys go before the scene is loaded again, because its start-up reads the profile
    // afresh.
    for (const char* key : ProfileKeys::kAccountKeys) store->DeleteKey(key);
    // The story map writes one key per chapter, as many as there are chapters.
    for (const std::string& key : store->Keys())
      if (key.rfind(ProfileKeys::kSeenChapterPrefix, 0) == 0) store->DeleteKey(key);
  }
  IsLoggedIn = false;
  if (UserDataManager* data = UserDataManager::Instance()) data->Logout();
  scene().LoadScene("scn_menu");
}

}  // namespace tavlo
