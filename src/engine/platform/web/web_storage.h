#pragma once
// localStorage as a TextStorage (shared by every page of the origin; TextBackedStore
// keeps our keys apart with its prefix).
#include "engine/store/text_storage.h"

namespace tavlo::web {

class LocalStorage : public TextStorage {
 public:
  std::optional<std::string> Get(std::string_view key) const override;
  Status Set(std::string_view key, std::string_view value) override;
  Status Remove(std::string_view key) override;
  std::vector<std::string> Keys() const override;
};

}  // namespace tavlo::web
