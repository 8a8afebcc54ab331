#pragma once
// The settings store in an SQLite file: one row per key, each write its own transaction,
// committed before the call returns (WAL journal, full sync), every key and value bound
// as a parameter. A file that is not a database, is damaged, or has been cut to nothing
// (0 bytes: what a failed copy or a full disk can leave) is moved aside under a timestamped
// name and a fresh store is started; StartedOverBecause() then says so, for the player.
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/store/settings_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tavlo {

class SqliteStore : public SettingsStore {
 public:
  using SettingsStore::GetInt;
  using SettingsStore::GetString;
  // Opens or creates the store at `path`, creating its folder if needed.
  static Result<std::unique_ptr<SqliteStore>> Open(const std::string& path, Log& log);
  ~SqliteStore() override;

  std::optional<int64_t> GetInt(std::string_view key) const override;
  std::optional<std::string> GetString(std::string_view key) const override;
  Status SetInt(std::string_view key, int64_t value) override;
  Status SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  Status DeleteKey(std::string_view key) override;
  std::vector<std::string> Keys() const override;

  std::string StartedOverBecause() const override { return startedOver_; }

  const std::string& path() const { return path_; }

 private:
  SqliteStore(sqlite3* db, std::string path, Log& log);
  Status Prepare();
  Status Fail(const char* what) const;

  sqlite3* db_;
  std::string path_;
  Log& log_;
  std::string startedOver_;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* setInt_ = nullptr;
  sqlite3_stmt* setText_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* keys_ = nullptr;
};

}  // namespace tavlo
