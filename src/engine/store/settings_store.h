#pragma once
// The persistent key-value settings store: integers and texts by key. A key holds one
// kind of value; reading it as the other kind answers none.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace tavlo {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  virtual std::optional<int64_t> GetInt(std::string_view key) const = 0;
  virtual std::optional<std::string> GetString(std::string_view key) const = 0;
  virtual Status SetInt(std::string_view key, int64_t value) = 0;
  virtual Status SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual Status DeleteKey(std::string_view key) = 0;
  virtual std::vector<std::string> Keys() const = 0;

  int64_t GetInt(std::string_view key, int64_t fallback) const {
    return GetInt(key).value_or(fallback);
  }
  std::string GetString(std::string_view key, std::string_view fallback) const {
    auto v = GetString(key);
    return v ? *v : std::string(fallback);
  }
};

}  // namespace tavlo
