/*
 * Keeps settings as rows of one SQLite table, reached through five statements that are prepared
 * once and reused for the life of the store. Open does the delicate part: OpenChecked hands over a
 * connection only when the set-up SQL and the integrity check pass, a damaged file is moved away
 * and the check run once more on a new one, and then Prepare compiles the statements. After that,
 * a read or write borrows its statement through StmtScope, binds, steps and gives it back reset.
 */
#include "engine/store/sqlite_store.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace tavlo {
namespace {

// Prepare writes these two values as literals in its SQL, and they are saved in the kind column,
// so changing one would break the match with both the statements and existing files.
constexpr int kKindInt = 0;
constexpr int kKindText = 1;

// Binds and steps one prepared statement; resets it however it ends.
class StmtScope {
 public:
  explicit StmtScope(sqlite3_stmt* s) : s_(s) {}
  // A SELECT left standing on a row would keep its read transaction open. Bindings survive a
  // reset, so they are cleared separately.
  ~StmtScope() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  StmtScope(const StmtScope&) = delete;
  StmtScope& operator=(const StmtScope&) = delete;
  sqlite3_stmt* get() const { return s_; }

 private:
  sqlite3_stmt* s_;
};

// The length is passed because a string_view need not end in a zero. SQLITE_TRANSIENT makes SQLite
// take its own copy, so the caller's text may go away before the step.
void BindText(sqlite3_stmt* s, int index, std::string_view text) {
  sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string Timestamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Opens the file and checks that it is a healthy store; answers an SQLite code.
int OpenChecked(const std::string& path, sqlite3** out, std::string& why) {
  *out = nullptr;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually gives a handle even when opening fails; it carries the message and still has
    // to be closed. It is null only when no memory was left for it, and then closing does nothing.
    why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return rc;
  }
  // Waits up to two seconds for another connection's lock before giving up. It comes before the
  // set-up SQL because that can already meet a lock.
  sqlite3_busy_timeout(db, 2000);
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=FULL;"
      "CREATE TABLE IF NOT EXISTS settings ("
      "  key TEXT PRIMARY KEY NOT NULL,"
      "  kind INTEGER NOT NULL,"
      "  int_value INTEGER,"
      "  text_value TEXT);";
  char* err = nullptr;
  // SQLite reads the file's header only when first needed, so a file that is not a database gets
  // through the open above and fails here with SQLITE_NOTADB.
  rc = sqlite3_exec(db, setup, nullptr, nullptr, &err);
  if (rc == SQLITE_OK) {
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &check, nullptr);
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(check);
      // A healthy file yields a single row reading "ok"; other text describes a problem and is
      // turned into SQLITE_CORRUPT, the code on which Open moves the file aside.
      const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
      if (verdict && std::string_view(reinterpret_cast<const char*>(verdict)) != "ok") {
        why = std::string("integrity check: ") + reinterpret_cast<const char*>(verdict);
        rc = SQLITE_CORRUPT;
      } else if (rc == SQLITE_ROW) {
        rc = SQLITE_OK;
      } else {
        why = sqlite3_errmsg(db);
      }
      // An unfinalized statement would make sqlite3_close below refuse to close the connection.
      sqlite3_finalize(check);
    } else {
      why = sqlite3_errmsg(db);
    }
  } else {
    why = err ? err : sqlite3_errstr(rc);
  }
  sqlite3_free(err);
  if (rc != SQLITE_OK) {
    sqlite3_close(db);
    return rc;
  }
  *out = db;
  return SQLITE_OK;
}

}  // namespace

Result<std::unique_ptr<SqliteStore>> SqliteStore::Open(const std::string& path, Log& log) {
  namespace fs = std::filesystem;
  const fs::path file(path);
  std::error_code ec;
  if (file.has_parent_path()) {
    fs::create_directories(file.parent_path(), ec);
    if (ec)
      return Result<std::unique_ptr<SqliteStore>>::Error(
          "cannot create the folder of the settings store " + file.parent_path().string() + ": " +
          ec.message());
  }

  sqlite3* db = nullptr;
  std::string why;
  std::string startedOver;
  // SQLite takes an empty file for a new database; but we write ours as soon as it is
  // created, so a file of 0 bytes (with no journal beside it) once held a store that has
  // been lost, and the player must hear of it rather than silently start over.
  const auto sizeOf = [](const std::string& p) {
    std::error_code e;
    const std::uintmax_t n = fs::file_size(p, e);
    return e ? std::uintmax_t{0} : n;
  };
  // sizeOf answers 0 for a missing file too, so is_regular_file is what tells a lost store from a
  // first start. If the -wal file has bytes, SQLite is left to open the pair.
  const bool cutToNothing =
      fs::is_regular_file(file, ec) && sizeOf(path) == 0 && sizeOf(path + "-wal") == 0;
  int rc = cutToNothing ? SQLITE_NOTADB : OpenChecked(path, &db, why);
  if (cutToNothing) why = "the file is empty (0 bytes)";
  // Only these two codes mean damage. A locked file or a refused permission leaves the file where
  // it is and ends in the error further down.
  if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) {
    const std::string aside = path + ".damaged-" + Timestamp();
    fs::rename(file, aside, ec);
    if (ec)
      return Result<std::unique_ptr<SqliteStore>>::Error(
          "the settings store " + path + " is damaged (" + why +
          ") and cannot be moved aside: " + ec.message());
    // The journal files belong to the old database, so they follow it under the same new name
    // instead of lying beside the fresh one. They are often absent, hence the check.
    for (const char* suffix : {"-wal", "-shm"}) {
      std::error_code ignored;
      if (fs::exists(path + suffix, ignored)) fs::rename(path + suffix, aside + suffix, ignored);
    }
    log.Warning("the settings store " + path + " was damaged (" + why + "); it was moved to " +
                aside + " and a new store was started");
    startedOver = "the settings store was damaged (" + why + ") and was moved to " + aside;
    // The path is free now, so this call creates a new file; if that fails too, its code and
    // message go to the error below.
    rc = OpenChecked(path, &db, why);
  }
  if (rc != SQLITE_OK)
    return Result<std::unique_ptr<SqliteStore>>::Error("cannot open the settings store " + path +
                                                       ": " + why);

  // From here the store owns the connection, so a failing Prepare closes it through the
  // destructor. The constructor is private, which rules out make_unique.
  std::unique_ptr<SqliteStore> store(new SqliteStore(db, path, log));
  store->startedOver_ = std::move(startedOver);
  if (Status s = store->Prepare(); !s)
    return Result<std::unique_ptr<SqliteStore>>::Error(s.message());
  return Result<std::unique_ptr<SqliteStore>>(std::move(store));
}

SqliteStore::SqliteStore(sqlite3* db, std::string path, Log& log)
    : db_(db), path_(std::move(path)), log_(log) {}

SqliteStore::~SqliteStore() {
  // Statements go before the connection, which cannot close while they exist. Finalizing null does
  // nothing, so this also works after Prepare stopped halfway.
  for (sqlite3_stmt* s : {get_, setInt_, setText_, delete_, keys_}) sqlite3_finalize(s);
  sqlite3_close(db_);
}

// Both writes insert or overwrite, and set the kind and both value columns together. A key that
// held the number 7 and is then given a text ends with kind 1 and a NULL int_value, so no stale
// number stays behind.
Status SqliteStore::Prepare() {
  struct {
    sqlite3_stmt** out;
    const char* sql;
  } const statements[] = {
      {&get_, "SELECT kind, int_value, text_value FROM settings WHERE key = ?1"},
      {&setInt_,
       "INSERT INTO settings(key, kind, int_value, text_value) VALUES(?1, 0, ?2, NULL) "
       "ON CONFLICT(key) DO UPDATE SET kind = 0, int_value = excluded.int_value, text_value = "
       "NULL"},
      {&setText_,
       "INSERT INTO settings(key, kind, int_value, text_value) VALUES(?1, 1, NULL, ?2) "
       "ON CONFLICT(key) DO UPDATE SET kind = 1, int_value = NULL, text_value = "
       "excluded.text_value"},
      {&delete_, "DELETE FROM settings WHERE key = ?1"},
      {&keys_, "SELECT key FROM settings ORDER BY key"},
  };
  for (auto& s : statements)
    if (sqlite3_prepare_v2(db_, s.sql, -1, s.out, nullptr) != SQLITE_OK) return Fail("prepare");
  return Status::Ok();
}

// Reads the connection's latest error, so call it before any other SQLite call. In the setters the
// message is built before StmtScope resets the statement.
Status SqliteStore::Fail(const char* what) const {
  return Status::Error("settings store " + path_ + ": " + what + " failed: " + sqlite3_errmsg(db_));
}

std::optional<int64_t> SqliteStore::GetInt(std::string_view key) const {
  StmtScope s(get_);
  BindText(s.get(), 1, key);
  if (sqlite3_step(s.get()) != SQLITE_ROW || sqlite3_column_int(s.get(), 0) != kKindInt)
    return std::nullopt;
  return sqlite3_column_int64(s.get(), 1);
}

std::optional<std::string> SqliteStore::GetString(std::string_view key) const {
  StmtScope s(get_);
  BindText(s.get(), 1, key);
  if (sqlite3_step(s.get()) != SQLITE_ROW || sqlite3_column_int(s.get(), 0) != kKindText)
    return std::nullopt;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 2));
  // Asked for after sqlite3_column_text, so it counts the bytes of that text; using the count
  // keeps zero bytes inside a value.
  const int bytes = sqlite3_column_bytes(s.get(), 2);
  // The pointer is SQLite's and dies with the reset, so the text is copied before StmtScope ends.
  return text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
}

bool SqliteStore::HasKey(std::string_view key) const {
  StmtScope s(get_);
  BindText(s.get(), 1, key);
  return sqlite3_step(s.get()) == SQLITE_ROW;
}

Status SqliteStore::SetInt(std::string_view key, int64_t value) {
  StmtScope s(setInt_);
  BindText(s.get(), 1, key);
  sqlite3_bind_int64(s.get(), 2, value);
  // SQLITE_DONE means the statement ran to its end; with no transaction opened around it, the
  // change is committed by then.
  if (sqlite3_step(s.get()) != SQLITE_DONE) return Fail("writing a number");
  return Status::Ok();
}

Status SqliteStore::SetString(std::string_view key, std::string_view value) {
  StmtScope s(setText_);
  BindText(s.get(), 1, key);
  BindText(s.get(), 2, value);
  if (sqlite3_step(s.get()) != SQLITE_DONE) return Fail("writing a text");
  return Status::Ok();
}

// Deleting a key that is not there removes no row and still succeeds.
Status SqliteStore::DeleteKey(std::string_view key) {
  StmtScope s(delete_);
  BindText(s.get(), 1, key);
  if (sqlite3_step(s.get()) != SQLITE_DONE) return Fail("deleting a key");
  return Status::Ok();
}

std::vector<std::string> SqliteStore::Keys() const {
  std::vector<std::string> out;
  StmtScope s(keys_);
  while (sqlite3_step(s.get()) == SQLITE_ROW)
    out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
  return out;
}

}  // namespace tavlo
