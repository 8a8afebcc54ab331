/*
 * Drives the app's start, its logout and its profile services, and checks what reaches the live
 * profile, the saved text, the log and the menu. A stored text or a device language is put in
 * place before the start, so that the start already meets it; the runner is then stepped to let
 * work spread over frames finish. Saved values are read back from the store, so one that was set
 * but not saved is noticed. Where two runs are needed, one store is handed to two worlds in turn.
 */
#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "content/constants.h"
#include "engine/store/text_backed_store.h"
#include "profile/profile_json.h"
#include "profile/profile_keys.h"
#include "profile_world.h"
#include "test_catalogue.h"

namespace tavlo::testing {
namespace {

TEST(Startup, FirstStartNamesTheGuestGreetsAndSaves) {
  ProfileWorld world;
  world.StartApp();
  world.runner.Step(10);  // the new-player branch waits 0.1 s
  EXPECT_TRUE(world.menu()->loginScreenShown);
  EXPECT_GE(world.menu()->loginOverCount, 1);
  const std::string name = world.profile().DisplayName;
  // regex_match has to cover the whole name, and the first digit may not be 0: Guest100000 passes,
  // Guest012345 or a seventh digit fails.
  EXPECT_TRUE(std::regex_match(name, std::regex("Guest[1-9][0-9]{5}"))) << name;
  EXPECT_TRUE(world.profile().HasSetupUserName);
  EXPECT_TRUE(world.profile().IsNewProfile);
  EXPECT_EQ(world.panelText()->text, "Hello " + name + ", welcome to Tavlo !");
  EXPECT_TRUE(world.runner.log().Contains("Oops New User"));
  // Parsed again from the stored text, so a name that lives only in memory fails here.
  auto stored =
      DeserializeProfile(*world.store.GetString(ProfileKeys::kSerializedProfile), nullptr);
  ASSERT_TRUE(stored.ok());
  EXPECT_EQ(stored->DisplayName, name);
  EXPECT_EQ(world.store.GetInt(ProfileKeys::kUseLocalProfile), 1);
}

TEST(Startup, GuestNameAndGreetingFollowTheDeviceLanguage) {
  ProfileWorld world;
  world.device.systemLanguage = "fr-FR";
  world.StartApp();
  world.runner.Step(10);
  const std::string name = world.profile().DisplayName;
  // rfind with position 0 looks only at the start of the name, so 0 means "begins with" and a miss
  // gives npos.
  EXPECT_EQ(name.rfind("Invité", 0), 0u) << name;
  EXPECT_EQ(world.panelText()->text, "Bonjour " + name + ", bienvenue dans Tavlo !");
}

TEST(Startup, UnreadableStoredProfileIsKeptAsideAndANewOneStarts) {
  const char* broken[] = {
      "{\"xp\":75,\"PawnCo",        // truncated
      "\xff\xfe garbage",           // not text
      "[\"a list\"]",               // not an object
      "{\"PawnCount\":\"fifty\"}",  // wrong type
      "{\"Inventory\":{\"a\":1}}",  // wrong container
      "",                           // empty
  };
  for (const char* text : broken) {
    SCOPED_TRACE(text);
    ProfileWorld world;
    // The text must be in the store before StartApp, which is when the profile is read.
    world.store.SetString(ProfileKeys::kSerializedProfile, text);
    world.StartApp();
    world.runner.Step(10);
    // GetString gives an optional, so a key that was never written does not compare equal to the
    // text.
    EXPECT_EQ(world.store.GetString(ProfileKeys::kUnreadableProfile), std::string(text));
    EXPECT_TRUE(
        world.runner.log().Contains(LogLevel::Warning, "The stored profile cannot be read"));
    EXPECT_TRUE(world.data().ProfileLoaded());
    EXPECT_EQ(world.data().Notice(), StoreNotice::ProgressReset) << "the player is told";
    EXPECT_GE(world.menu()->loginOverCount, 1) << "the menu gets its first screen";
    // A new profile holds 50 pawns and the default crown, so nothing of the broken text, such as
    // the count "fifty", has leaked into it.
    EXPECT_EQ(world.profile().PawnCount, 50);
    EXPECT_TRUE(world.profile().Owns(kDefaultCrown));
    EXPECT_EQ(world.profile().DisplayName.rfind("Guest", 0), 0u);
  }
}

// A text storage in memory, as the browser's: it holds whatever text a page (or a person
// with the browser's tools) put under a key, and can refuse writes.
class PageStorage : public TextStorage {
 public:
  // The std::less<> comparison lets find take a string_view without first building a std::string.
  std::map<std::string, std::string, std::less<>> items;
  bool full = false;
  std::optional<std::string> Get(std::string_view key) const override {
    auto it = items.find(key);
    return it == items.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  // A refused write returns before items is touched, so the earlier value under the key stays. Get
  // and Remove work on while full is set.
  Status Set(std::string_view key, std::string_view value) override {
    if (full) return Status::Error("the storage is full");
    items.insert_or_assign(std::string(key), std::string(value));
    return Status::Ok();
  }
  Status Remove(std::string_view key) override {
    items.erase(std::string(key));
    return Status::Ok();
  }
  std::vector<std::string> Keys() const override {
    std::vector<std::string> out;
    for (const auto& [k, v] : items) out.push_back(k);
    return out;
  }
};

// In the page, whatever the stored profile's raw text is (not one of the store's own
// forms at all, a number, broken hex, an empty or truncated text), it is kept aside
// before a new profile starts, and the log says "kept" only when it was.
TEST(Startup, InThePageAnUnreadableProfileIsKeptWhateverItHolds) {
  // The test writes beneath the store, so it has to put the store's prefix before the key itself.
  const std::string key =
      std::string(TextBackedStore::kDefaultPrefix) + ProfileKeys::kSerializedProfile;
  const char* raws[] = {"",     "garbage", "i:5", "x:zz", "x:fffe", "s:", "s:{\"xp\":75,\"Pawn",
                        "s:[1]"};
  for (bool full : {false, true}) {
    for (const char* raw : raws) {
      SCOPED_TRACE(std::string(raw) + (full ? " (storage full)" : ""));
      PageStorage storage;
      storage.items[key] = raw;
      TextBackedStore store(storage);
      Scene scene;
      Runner runner(scene);
      // Registered under the interface type SettingsStore, not its own class, so that a lookup by
      // that type finds it.
      scene.SetService<SettingsStore>(&store);
      UserDataManager* data = nullptr;
      {
        // The inner block ends the batch before the profile is loaded; data is declared outside it
        // to stay usable afterwards.
        Scene::BuildBatch batch(scene);
        Node* services = scene.CreateNode("services");
        AddTestCatalogue(*services);
        data = &services->AddComponent<UserDataManager>();
      }
      // Writes are refused only from here on, after the scene is built, so what fails is the copy
      // made while loading.
      storage.full = full;
      data->LoadLocalProfile();
      // Checked in both rounds: a new profile must start even when the old text could not be kept.
      ASSERT_NE(data->Profile(), nullptr);
      EXPECT_EQ(data->Notice(), StoreNotice::ProgressReset);
      if (full) {
        EXPECT_FALSE(runner.log().Contains("It is kept under"));
        EXPECT_TRUE(runner.log().Contains("could not be kept aside"));
      } else {
        // The raw text is kept with its leading mark: for i:5 the copy reads "i:5", not 5.
        EXPECT_EQ(store.GetString(ProfileKeys::kUnreadableProfile), std::string(raw));
        EXPECT_TRUE(runner.log().Contains("It is kept under"));
      }
    }
  }
}

// A settings store that had to start over (its file was damaged or empty) has no profile,
// yet this is no first start: the player is told their progress was reset.
TEST(Startup, AStoreThatStartedOverIsToldAsAReset) {
  // Only the reason is overridden. The rest is a plain MemoryStore with no profile in it, just
  // like a first start, so the reason alone must make the difference.
  struct StartedOverStore : MemoryStore {
    std::string StartedOverBecause() const override { return "the file was moved aside"; }
  };
  {
    // Declared before the world that holds its address, so it is destroyed after it.
    StartedOverStore lost;
    ProfileWorld world(&lost);
    world.StartApp();
    world.runner.Step(3);
    EXPECT_EQ(world.data().Notice(), StoreNotice::ProgressReset);
    EXPECT_NE(world.data().NoticeReason().find("moved aside"), std::string::npos);
  }
  ProfileWorld first;
  first.StartApp();
  first.runner.Step(3);
  EXPECT_EQ(first.data().Notice(), StoreNotice::None) << "a real first start says nothing";
}

TEST(Startup, ReturningPlayerIsAskedForANameOnceAcrossRuns) {
  // Outlives both worlds. The first world is gone at the end of its block, and the second finds
  // only what was written here.
  MemoryStore store;
  {
    UserProfile p(false);
    p.DisplayName = "Marta";
    p.HasSetupUserName = true;
    p.PawnCount = 80;
    store.SetString(ProfileKeys::kSerializedProfile, SerializeProfile(p));
  }
  {
    ProfileWorld world(&store);
    world.StartApp();
    world.runner.Step(10);
    EXPECT_EQ(world.profile().DisplayName, "Marta");
    EXPECT_EQ(world.profile().PawnCount, 80);
    // The popup opens although HasSetupUserName is already true; the flag checked below is what
    // the first run leaves behind for the second.
    EXPECT_TRUE(world.popup()->node().activeSelf());
    EXPECT_EQ(store.GetInt(ProfileKeys::kUserNamePopupShown), 1);
  }
  ProfileWorld again(&store);
  again.StartApp();
  again.runner.Step(10);
  EXPECT_FALSE(again.popup()->node().activeSelf());
}

TEST(Startup, MatchStartedAtOnceRunsTheFrameCheckWithoutAStartupManager) {
  ProfileWorld world;
  world.StartAppIntoMatch();
  world.runner.Step(10);
  EXPECT_EQ(world.scene.name(), "scn_game");
  EXPECT_EQ(LoginManager::Instance(), nullptr);
  EXPECT_FALSE(world.runner.log().Contains("handle available"));
  // The guest name must not depend on LoginManager, which does not exist on this path.
  EXPECT_EQ(world.profile().DisplayName.rfind("Guest", 0), 0u) << "named even without the greeting";
}

TEST(Startup, SecondProfileServiceLeavesTheFirstInPlace) {
  ProfileWorld world;
  world.StartApp();
  UserDataManager* first = UserDataManager::Instance();
  EXPECT_EQ(world.device.targetFrameRate, 30);
  EXPECT_FALSE(world.device.multiTouch);
  {
    Scene::BuildBatch batch(world.scene);
    // The second manager takes its whole node with it: after one step "copy" can no longer be
    // found, and Instance still gives the first.
    world.scene.CreateNode("copy")->AddComponent<UserDataManager>();
  }
  world.runner.Step();
  EXPECT_EQ(world.scene.FindNode("copy"), nullptr);
  EXPECT_EQ(UserDataManager::Instance(), first);
}

TEST(Logout, DeletesAccountKeysAndEveryChapterKeyOnly) {
  ProfileWorld world;
  world.StartApp();
  world.runner.Step(10);
  // Only three of these five are set below. UseLocalProfile and language must have been written by
  // the app's own run.
  const char* kept[] = {"UseLocalProfile", "language", "MuteMusic", "MuteSFX",
                        "USERNAME_POPUP_SHOWN"};
  for (const char* k : {"MuteMusic", "MuteSFX", "USERNAME_POPUP_SHOWN"}) world.store.SetInt(k, 1);
  // SeenChapter_12 is there so that removing a fixed range of low numbers, or single digits only,
  // is not enough.
  for (const char* k : {"MenuOpenedOnce", "SeenChapter_0", "SeenChapter_1", "SeenChapter_2",
                        "SeenChapter_3", "SeenChapter_12", "autologinFB"})
    world.store.SetInt(k, 1);
  world.store.SetString("gamesparks.userid", "x");
  const std::string oldName = world.profile().DisplayName;

  LoginManager::Instance()->Logout(true);
  // This check and the key checks come before the next steps, because the reloaded menu starts a
  // new profile, which brings SerializedProfile back.
  EXPECT_FALSE(world.data().ProfileLoaded());
  for (const std::string& key : world.store.Keys()) {
    EXPECT_NE(key.rfind("SeenChapter_", 0), 0u) << key;
  }
  for (const char* k : {"SerializedProfile", "MenuOpenedOnce", "autologinFB", "gamesparks.userid"})
    EXPECT_FALSE(world.store.HasKey(k)) << k;
  for (const char* k : kept) EXPECT_TRUE(world.store.HasKey(k)) << k;

  world.runner.Step(12);  // the menu reloads and starts a new profile
  EXPECT_EQ(world.scene.name(), "scn_menu");
  EXPECT_TRUE(world.data().ProfileLoaded());
  EXPECT_NE(world.profile().DisplayName, oldName);
  EXPECT_EQ(world.profile().PawnCount, 50);
}

}  // namespace
}  // namespace tavlo::testing

namespace tavlo::testing {
namespace {

TEST(Startup, CatalogueReadsWhicheverProfileIsCurrent) {
  ProfileWorld world;
  world.StartApp();
  world.runner.Step(10);
  // The set has to be in the inventory first, or equipping it is refused and the default stays.
  world.profile().Inventory.push_back(kBlueSkins);
  world.profile().SetEquippedSkinSet(kBlueSkins);
  world.data().SaveArmyProfile();
  ASSERT_NE(GameDataManager::Instance->GetCurrentSkinSet(), nullptr);
  EXPECT_EQ(GameDataManager::Instance->GetCurrentSkinSet()->Id, kBlueSkins);
  // The 77 marks the old profile in memory. Reading 0 after the return proves that it was
  // replaced, so the catalogue must find the blue set through the new one.
  world.profile().rating = 77;  // never saved
  world.BackToMenu();           // the profile is replaced by the stored one
  EXPECT_EQ(world.profile().rating, 0);
  EXPECT_EQ(GameDataManager::Instance->GetCurrentSkinSet()->Id, kBlueSkins);
}

}  // namespace
}  // namespace tavlo::testing
