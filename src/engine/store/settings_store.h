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

  // The value as it is stored, whatever its kind, so a value that cannot be read as what
  // it should be can still be kept aside: a whole number as its digits, a text as is; a
  // store kept as text answers its raw text, prefix and all.
  virtual std::optional<std::string> GetAsStored(std::string_view key) const {
    if (auto text = GetString(key)) return text;
    if (auto number = GetInt(key)) return std::to_string(*number);
    return std::nullopt;
  }

  // Why the store started over empty when it was opened (its file was damaged and moved
  // aside, or had been cut to nothing); empty when it opened what was saved.
  virtual std::string StartedOverBecause() const { return {}; }

  int64_t GetInt(std::string_view key, int64_t fallback) const {
    return GetInt(key).value_or(fallback);
  }
  std::string GetString(std::string_view key, std::string_view fallback) const {
    auto v = GetString(key);
    return v ? *v : std::string(fallback);
  }
};

}  // namespace tavlo
