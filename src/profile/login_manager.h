#pragma once
// LoginManager: the start-up sequence of the menu scene. There is no online account: it
// shows the sign-in messages, always falls back to the offline start, which loads the
// stored profile (or creates one), and hands over to the menu navigator. It starts again
// at every load of the menu scene.
#include <string>

#include "engine/core/component.h"
#include "engine/core/random.h"

namespace tavlo {

class LoginMenuController;

// The localised guest name with a number from 100000 to 999998.
std::string CreateGuestDisplayName(Random& random);

class LoginManager : public Component {
 public:
  static LoginManager* Instance() { return instance_; }

  bool IsLoggingIn = false;
  bool IsLoggedIn = false;
  bool IsStartup = false;

  LoginMenuController* Controller();

  void WaitForConnection();
  void HandleGameSparksAvailable();
  void OnClickDevice();
  void LoginFinish(const std::string& userId, const std::string& displayName);
  void OnClickLoginFacebook();
  void RefreshConnection() {}
  // Deletes the account keys (every "SeenChapter_" key with them) and reloads the menu,
  // whose start-up then creates a new profile.
  void Logout(bool stopGS);

 protected:
  void Created() override;
  void Start() override;
  void Destroyed() override;

 private:
  Routine DoWaitUserProfile(std::string displayName);
  void ShowOnPanel(const char* key, bool required);

  static inline thread_local LoginManager* instance_ = nullptr;
  Handle<LoginMenuController> _controller;
};

// The logout button.
class Logout : public Component {
 public:
  void OnLogoutClick() {
    if (LoginManager* m = LoginManager::Instance()) m->Logout(true);
  }
};

}  // namespace tavlo
