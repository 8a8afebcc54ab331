// A save is one value in one transaction: a process killed at any moment leaves either the
// previous profile or the new one in the store, never a part of one.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/store/sqlite_store.h"
#include "profile/profile_json.h"
#include "profile/profile_keys.h"
#include "profile/user_data_manager.h"

namespace tavlo {
namespace {

namespace fs = std::filesystem;

// Every saved profile is self-consistent: whichever whole profile is read, it passes.
void Fill(UserProfile& p, int n) {
  p.xp = n;
  p.PawnCount = n;
  p.DisplayName = std::string(static_cast<size_t>(n % 300), 'x');
  p.Inventory.clear();
  for (int k = 0; k < n % 50; ++k)
    p.Inventory.push_back("item_" + std::to_string(n) + "_" + std::to_string(k));
}

::testing::AssertionResult Consistent(const UserProfile& p) {
  if (p.PawnCount != p.xp)
    return ::testing::AssertionFailure() << "pawns " << p.PawnCount << " xp " << p.xp;
  if (p.DisplayName.size() != static_cast<size_t>(p.xp % 300))
    return ::testing::AssertionFailure() << "name";
  if (p.Inventory.size() != static_cast<size_t>(p.xp % 50))
    return ::testing::AssertionFailure() << "inventory";
  for (size_t k = 0; k < p.Inventory.size(); ++k)
    if (p.Inventory[k] != "item_" + std::to_string(p.xp) + "_" + std::to_string(k))
      return ::testing::AssertionFailure() << "item " << k;
  return ::testing::AssertionSuccess();
}

// The child: loads the stored profile through the profile service and saves newer ones
// in a loop until it is killed.
[[noreturn]] void SaveForever(const std::string& path, int readyFd) {
  Log log;
  auto store = SqliteStore::Open(path, log);
  if (!store) _exit(3);
  Scene scene;
  scene.SetService<SettingsStore>(store->get());
  UserDataManager* data;
  {
    Scene::BuildBatch batch(scene);
    data = &scene.CreateNode("services")->AddComponent<UserDataManager>();
  }
  data->LoadLocalProfile();
  int n = data->Profile()->xp;
  char ready = 'r';
  if (write(readyFd, &ready, 1) != 1) _exit(4);
  for (;;) {
    Fill(*data->Profile(), ++n);
    if (!data->SaveProfileLocal()) _exit(5);
  }
}

TEST(Durability, ProfileSurvivesKillsAtRandomMoments) {
  const fs::path dir = fs::path(TAVLO_TEST_OUTPUT_DIR) / "durability";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "settings.db").string();
  Random random(20261223);
  int lastXp = 0;
  int advanced = 0;
  constexpr int kKills = 200;
  for (int kill = 0; kill < kKills; ++kill) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      SaveForever(path, fds[1]);
    }
    close(fds[1]);
    char ready = 0;
    ASSERT_EQ(read(fds[0], &ready, 1), 1)
        << "the saving process did not start (kill " << kill << ")";
    close(fds[0]);
    usleep(static_cast<useconds_t>(random.Range(0, 4000)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the saving process ended by itself with status " << status;

    CapturingSink sink;
    Log log;
    log.AddSink(&sink);
    auto store = SqliteStore::Open(path, log);
    ASSERT_TRUE(store.ok()) << store.error();
    ASSERT_EQ(sink.Count(LogLevel::Warning) + sink.Count(LogLevel::Error), 0)
        << "the store was damaged after kill " << kill;
    auto text = (*store)->GetString(ProfileKeys::kSerializedProfile);
    if (!text) {
      ASSERT_EQ(lastXp, 0) << "a saved profile disappeared after kill " << kill;
      continue;
    }
    auto profile = DeserializeProfile(*text, nullptr);
    ASSERT_TRUE(profile.ok()) << "kill " << kill << ": " << profile.error();
    ASSERT_TRUE(Consistent(profile.value())) << "kill " << kill;
    ASSERT_GE(profile->xp, lastXp) << "a committed save was lost after kill " << kill;
    if (profile->xp > lastXp) ++advanced;
    lastXp = profile->xp;
  }
  // How many kills found a newer profile depends on the disk; it is recorded, not judged.
  ::testing::Test::RecordProperty("kills_after_a_newer_save", advanced);
}

}  // namespace
}  // namespace tavlo
