#pragma once
// A storage of UTF-8 texts by UTF-8 key, shared with others (a browser's localStorage is
// shared by every page of the site). TextBackedStore keeps the settings store on one.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace tavlo {

class TextStorage {
 public:
  virtual ~TextStorage() = default;
  virtual std::optional<std::string> Get(std::string_view key) const = 0;
  // May fail (storage full, storage switched off by the user).
  virtual Status Set(std::string_view key, std::string_view value) = 0;
  virtual Status Remove(std::string_view key) = 0;
  virtual std::vector<std::string> Keys() const = 0;
};

}  // namespace tavlo
