#pragma once
// StringDatabase: the text table service. It reads the table once when created, keeps the
// interface language in the settings store and answers lookups by key. A key the table
// lacks, or a key without a text in the current language, answers the key itself, so a
// plain text also works as a key.
#include <optional>
#include <string>
#include <string_view>

#include "content/string_table.h"
#include "content/text_asset.h"
#include "content/types.h"
#include "engine/core/component.h"

namespace tavlo {

// The device's language tag ("pt-BR", "zh-Hant-TW", "hi") as an interface language. Hindi
// is never chosen from the device; only the settings screen selects it.
Language LanguageFromSystemTag(std::string_view tag);
const char* LanguageName(Language language);

class StringDatabase : public Component {
 public:
  static StringDatabase* Instance() { return instance_; }

  // Set before creation, as an editor would; with none the table is empty.
  std::optional<TextAsset> _stringsFile;

  // The stored "language" value; en_US when absent, unreadable or out of range.
  Language GetLanguage() const;
  // Stores the language; the caller reloads the menu scene so every label follows.
  void SetLanguage(Language language);
  std::string GetString(std::string_view key) const;
  const StringTable& table() const { return _strings; }

 protected:
  void Created() override;
  void Destroyed() override;

 private:
  void ChooseLanguageFromDevice();

  static inline thread_local StringDatabase* instance_ = nullptr;
  StringTable _strings;
};

}  // namespace tavlo
