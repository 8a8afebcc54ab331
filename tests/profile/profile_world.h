#pragma once
// A headless run of the game's two scenes as far as the profile sees them: the services
// that survive scene loads (catalogue, profile service, achievements, result record,
// text table) and a menu scene with the start-up manager, the login panel, the user-name
// popup and a stand-in navigator.
#include <string>
#include <vector>

#include "content/text_asset.h"
#include "engine/core/node.h"
#include "engine/core/runner.h"
#include "engine/core/text_target.h"
#include "engine/platform/device_services.h"
#include "engine/store/memory_store.h"
#include "profile/achievements_manager.h"
#include "profile/change_user_name.h"
#include "profile/login_manager.h"
#include "profile/login_menu_controller.h"
#include "profile/menu_hooks.h"
#include "profile/result_holder.h"
#include "profile/user_data_manager.h"

namespace tavlo::testing {

// Ids of the test catalogue.
inline constexpr const char* kDefaultCrown = "crown_default";
inline constexpr const char* kDefaultSkins = "skins_default";
inline constexpr const char* kGoldCrown = "crown_gold";  // reward of story position 2
inline constexpr const char* kBlueSkins = "skins_blue";  // reward of story position 3

class FakeLabel : public Component, public TextTarget {
 public:
  std::string text;
  std::string GetText() const override { return text; }
  void SetText(std::string t) override { text = std::move(t); }
};

class FakeMenu : public Component, public MenuFlowHooks {
 public:
  int loginOverCount = 0;
  bool loginScreenShown = false;
  // What the navigator would decide from the result record when the login is over.
  bool sawGains = false;
  // A first start that goes straight into the tutorial match.
  bool startMatchOnLogin = false;
  void OnLoginOver() override {
    ++loginOverCount;
    if (startMatchOnLogin) scene().LoadScene("scn_game");
    if (auto* r = scene().FindObjectOfType<ResultHolder>(true)) sawGains = r->HasGains();
  }
  void ShowLoginScreen() override { loginScreenShown = true; }
};

class ProfileWorld {
 public:
  explicit ProfileWorld(MemoryStore* sharedStore = nullptr);
  ~ProfileWorld();

  // Creates the surviving services and loads the menu scene; the start-up runs in the
  // first frame.
  void StartApp();
  // The menu's navigator leaves for the match as soon as the login is over.
  void StartAppIntoMatch();
  // Leaves the menu for the match scene and comes back, as a match does.
  void GoToGame();
  void BackToMenu();

  UserDataManager& data() { return *UserDataManager::Instance(); }
  UserProfile& profile() { return *UserDataManager::Instance()->Profile(); }
  ResultHolder& result() { return *result_; }
  FakeMenu* menu() { return scene.FindObjectOfType<FakeMenu>(true); }
  FakeLabel* panelText() { return scene.FindObjectOfType<FakeLabel>(true); }
  ChangeUserName* popup() { return scene.FindObjectOfType<ChangeUserName>(true); }
  AchievementsManager& achievements() { return *AchievementsManager::Instance(); }

  MemoryStore ownStore;
  MemoryStore& store;
  HeadlessDeviceServices device;
  Scene scene;
  Runner runner{scene};

 private:
  ResultHolder* result_ = nullptr;
  bool startMatchOnLogin_ = false;
};

}  // namespace tavlo::testing
