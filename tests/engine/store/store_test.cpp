/*
 * Exercises the settings stores through real files on disk, plus one store held in memory. The
 * SQLite tests open a store, close it by leaving a scope, sometimes damage the file in between,
 * and open the same path again to see what the second store reports. They share a fixture that
 * supplies an emptied directory, the log handed to the store and a sink that captures its
 * warnings. The order matters: the first store has to be gone before its file is altered or
 * reopened.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"

namespace tavlo {
namespace {

namespace fs = std::filesystem;

class SqliteStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory carries the running test's name, so tests in this fixture do not see each
    // other's files.
    dir_ = fs::path(TAVLO_TEST_OUTPUT_DIR) / "store" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Clears what an earlier run left behind; a directory that does not exist is not an error
    // here.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    log_.AddSink(&sink_);
  }
  std::string Path() const { return (dir_ / "settings.db").string(); }

  fs::path dir_;
  Log log_;
  CapturingSink sink_;
};

TEST_F(SqliteStoreTest, SurvivesReopenWithBothKindsAndHostileKeys) {
  // The quote would end an SQL string and the rest would run as a second statement, so this key
  // has to be stored as plain data.
  const std::string hostile = "x'); DROP TABLE settings; --";
  {
    auto store = SqliteStore::Open(Path(), log_);
    ASSERT_TRUE(store) << store.error();
    EXPECT_TRUE((*store)->SetInt("language", 12));
    EXPECT_TRUE((*store)->SetString("SerializedProfile", "{\"name\":\"Ada\"}"));
    // The length is given because a string built from the bare literal would stop at the NUL and
    // hold only "a".
    EXPECT_TRUE((*store)->SetString(hostile, std::string("a\0b", 3)));
    EXPECT_TRUE((*store)->SetInt("language", 3));  // overwrite
  }
  auto store = SqliteStore::Open(Path(), log_);
  ASSERT_TRUE(store) << store.error();
  SettingsStore& s = **store;
  EXPECT_EQ(s.GetInt("language", -1), 3);
  EXPECT_EQ(s.GetString("SerializedProfile", ""), "{\"name\":\"Ada\"}");
  EXPECT_EQ(s.GetString(hostile, ""), std::string("a\0b", 3));
  EXPECT_FALSE(s.GetString("language").has_value()) << "a number is not a text";
  EXPECT_FALSE(s.GetInt("missing").has_value());
  // Four writes leave three keys, since the second write to "language" replaced the first.
  EXPECT_EQ(s.Keys().size(), 3u);
  EXPECT_TRUE(s.DeleteKey("language"));
  EXPECT_FALSE(s.HasKey("language"));
}

TEST_F(SqliteStoreTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
  // SQLite files begin with a fixed header text. The rounds write 29 + 5000 bytes and 5000 bytes,
  // and neither starts with that header.
  for (const char* garbage : {"this is not a database at all", ""}) {
    // Empties the directory again, so that the count of files set aside below covers this round
    // alone.
    SetUp();
    {
      std::ofstream f(Path(), std::ios::binary);
      f << garbage << std::string(5000, 'z');
    }
    auto store = SqliteStore::Open(Path(), log_);
    ASSERT_TRUE(store) << store.error();
    EXPECT_TRUE((*store)->SetInt("k", 1));
    EXPECT_TRUE(sink_.Contains(LogLevel::Warning, "was damaged"));
    EXPECT_NE((*store)->StartedOverBecause().find(".damaged-"), std::string::npos)
        << "the store says it started over, for the player's notice";
    int aside = 0;
    for (auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().find("settings.db.damaged-") == 0) ++aside;
    EXPECT_EQ(aside, 1);
  }
}

// An empty file where the store was is a lost store, not a new one: it is kept aside and
// the store says it started over. No file at all is a first start, and a store that
// opened what it had says nothing.
TEST_F(SqliteStoreTest, AFileCutToNothingIsALostStoreNotANewOne) {
  {
    auto fresh = SqliteStore::Open(Path(), log_);
    ASSERT_TRUE(fresh) << fresh.error();
    EXPECT_EQ((*fresh)->StartedOverBecause(), "");
    ASSERT_TRUE((*fresh)->SetString("SerializedProfile", "{}"));
  }
  {
    auto again = SqliteStore::Open(Path(), log_);
    ASSERT_TRUE(again) << again.error();
    EXPECT_EQ((*again)->StartedOverBecause(), "");
    EXPECT_TRUE((*again)->HasKey("SerializedProfile"));
  }
  // SQLite's write-ahead log lives in these side files. They go first, so the emptied main file is
  // all the next open finds; removing a missing one does no harm.
  fs::remove(Path() + "-wal");
  fs::remove(Path() + "-shm");
  std::ofstream(Path(), std::ios::binary | std::ios::trunc).close();
  ASSERT_EQ(fs::file_size(Path()), 0u);
  auto store = SqliteStore::Open(Path(), log_);
  ASSERT_TRUE(store) << store.error();
  EXPECT_NE((*store)->StartedOverBecause().find("empty (0 bytes)"), std::string::npos)
      << (*store)->StartedOverBecause();
  EXPECT_TRUE(sink_.Contains(LogLevel::Warning, "was damaged (the file is empty"));
  int aside = 0;
  for (auto& e : fs::directory_iterator(dir_))
    if (e.path().filename().string().rfind("settings.db.damaged-", 0) == 0 &&
        e.path().extension() != ".db-wal")
      ++aside;
  EXPECT_GE(aside, 1);
  EXPECT_TRUE((*store)->SetInt("k", 1)) << "the new store works";
}

// 200 values of 300 bytes make about 60,000 bytes, so the rows spread over many pages. The junk
// leaves the first page and its header alone, which means the file still looks like a database
// when it is opened.
TEST_F(SqliteStoreTest, DamagedPagesInARealDatabaseAreMovedAside) {
  {
    auto store = SqliteStore::Open(Path(), log_);
    ASSERT_TRUE(store);
    for (int i = 0; i < 200; ++i)
      (*store)->SetString("key" + std::to_string(i), std::string(300, 'v'));
  }
  {
    // Opening for both reading and writing keeps the existing bytes; writing alone would cut the
    // file to nothing.
    std::fstream f(Path(), std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(4096);  // the header of the second page
    const std::string junk(3000, '\xff');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
  }
  auto store = SqliteStore::Open(Path(), log_);
  ASSERT_TRUE(store) << store.error();
  EXPECT_TRUE(sink_.Contains(LogLevel::Warning, "was damaged"));
  // The replacement store starts empty: no row from the undamaged pages is carried over.
  EXPECT_TRUE((*store)->Keys().empty());
}

TEST_F(SqliteStoreTest, UnwritableLocationReportsThePath) {
  // Root ignores permission bits, so the read-only directory used further down would not stop the
  // open.
  if (geteuid() == 0) {
    // root writes anywhere; a path under a regular file can never be created.
    std::ofstream(dir_ / "file") << "x";
    auto store = SqliteStore::Open((dir_ / "file" / "settings.db").string(), log_);
    ASSERT_FALSE(store);
    EXPECT_NE(store.error().find((dir_ / "file").string()), std::string::npos) << store.error();
    return;
  }
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  auto store = SqliteStore::Open(Path(), log_);
  // Restored before the assertions, because a failed ASSERT returns at once and would leave a
  // directory that the next run cannot clear.
  fs::permissions(dir_, fs::perms::owner_all);
  ASSERT_FALSE(store);
  EXPECT_NE(store.error().find(Path()), std::string::npos) << store.error();
}

TEST(MemoryStore, KindsAndSimulatedFullDisk) {
  MemoryStore s;
  EXPECT_TRUE(s.SetString("a", "1"));
  EXPECT_FALSE(s.GetInt("a").has_value());
  // From here writes fail as on a full disk. The failure must carry a message, add no key and
  // leave earlier values readable.
  s.FailWrites(true);
  const Status st = s.SetInt("b", 2);
  EXPECT_FALSE(st);
  EXPECT_FALSE(st.message().empty());
  EXPECT_FALSE(s.HasKey("b"));
  EXPECT_EQ(s.GetString("a", ""), "1");
}

}  // namespace
}  // namespace tavlo
