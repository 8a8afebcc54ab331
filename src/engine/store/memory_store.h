#pragma once
// A settings store in memory, for tests and tools that must not touch a saved game.
#include <map>
#include <variant>

#include "engine/store/settings_store.h"

namespace tavlo {

class MemoryStore : public SettingsStore {
 public:
  using SettingsStore::GetInt;
  using SettingsStore::GetString;
  std::optional<int64_t> GetInt(std::string_view key) const override;
  std::optional<std::string> GetString(std::string_view key) const override;
  Status SetInt(std::string_view key, int64_t value) override;
  Status SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  Status DeleteKey(std::string_view key) override;
  std::vector<std::string> Keys() const override;

  // Makes every later write fail, as a full disk would.
  void FailWrites(bool fail) { failWrites_ = fail; }

 private:
  std::map<std::string, std::variant<int64_t, std::string>, std::less<>> values_;
  bool failWrites_ = false;
};

}  // namespace tavlo
