#pragma once
// The settings store kept on a TextStorage. Our keys carry a prefix so that keys of other
// pages on the same origin are neither read nor touched; each value records its kind
// ("i:" a whole number, "s:" a text), so reading a key as the other kind answers none as
// on the desktop. A text that is not valid UTF-8 cannot be stored as such in a text
// storage and is kept hex-encoded ("x:"), so every byte comes back.
#include <string>

#include "engine/core/utf8.h"
#include "engine/store/settings_store.h"
#include "engine/store/text_storage.h"

namespace tavlo {

class TextBackedStore : public SettingsStore {
 public:
  static constexpr std::string_view kDefaultPrefix = "tavlo:";

  explicit TextBackedStore(TextStorage& storage, std::string prefix = std::string(kDefaultPrefix));

  using SettingsStore::GetInt;
  using SettingsStore::GetString;
  std::optional<int64_t> GetInt(std::string_view key) const override;
  std::optional<std::string> GetString(std::string_view key) const override;
  Status SetInt(std::string_view key, int64_t value) override;
  Status SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  Status DeleteKey(std::string_view key) override;
  std::vector<std::string> Keys() const override;
  std::optional<std::string> GetAsStored(std::string_view key) const override { return Raw(key); }

 private:
  std::optional<std::string> Raw(std::string_view key) const;
  Status Put(std::string_view key, const std::string& encoded);

  TextStorage& storage_;
  std::string prefix_;
};

}  // namespace tavlo
