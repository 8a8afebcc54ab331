/*
 * Parses the text table when the component is created, settles the interface language, and then
 * answers each lookup from the column of the current language. The language is not cached here:
 * GetString reads it from the settings store through GetLanguage, so a SetLanguage shows in the
 * next lookup. Created must run before lookups, as it fills the table and publishes the instance.
 * A Language value serves as stored number, name index and table column at once, so the three must
 * keep one order.
 */
#include "content/string_database.h"

#include <algorithm>
#include <cctype>

#include "content/constants.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/platform/device_services.h"
#include "engine/store/settings_store.h"

namespace tavlo {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // The unsigned char parameter keeps std::tolower defined for bytes above 127, which may be
  // negative as plain char.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

const char* LanguageName(Language language) {
  static const char* const kNames[kLanguageCount] = {"en_US", "fr_FR", "it_IT", "de_DE", "es_ES",
                                                     "ru_RU", "zh_TW", "zh_CN", "tr_TR", "br_PT",
                                                     "ko_KR", "ja_JP", "hi_IN", "ar",    "id"};
  int i = static_cast<int>(language);
  return i >= 0 && i < kLanguageCount ? kNames[i] : "unknown";
}

// Compares in lower case with '-' as the separator: "zh_Hant_HK" becomes "zh-hant-hk", its primary
// part is "zh", and "hant" selects zh_TW. Other primary parts must equal a code or an English
// language name; without a match the answer is en_US.
Language LanguageFromSystemTag(std::string_view tag) {
  std::string t = Lower(tag);
  std::replace(t.begin(), t.end(), '_', '-');
  std::string primary = t.substr(0, t.find('-'));
  if (primary == "zh" || primary == "chinese") {
    // Traditional script by name, or by the regions that write it.
    bool traditional = t.find("hant") != std::string::npos || t.find("-tw") != std::string::npos ||
                       t.find("-hk") != std::string::npos || t.find("-mo") != std::string::npos ||
                       t.find("traditional") != std::string::npos;
    return traditional ? Language::zh_TW : Language::zh_CN;
  }
  struct Entry {
    const char* code;
    const char* name;
    Language language;
  };
  static const Entry kTable[] = {
      {"ar", "arabic", Language::ar},        {"fr", "french", Language::fr_FR},
      {"de", "german", Language::de_DE},     {"id", "indonesian", Language::id},
      {"in", "indonesian", Language::id},    {"it", "italian", Language::it_IT},
      {"ja", "japanese", Language::ja_JP},   {"ko", "korean", Language::ko_KR},
      {"pt", "portuguese", Language::br_PT}, {"ru", "russian", Language::ru_RU},
      {"es", "spanish", Language::es_ES},    {"tr", "turkish", Language::tr_TR},
  };
  for (const Entry& e : kTable)
    if (primary == e.code || primary == e.name) return e.language;
  return Language::en_US;
}

void StringDatabase::Created() {
  // A second instance removes its own node and leaves the first registered; Destroyed compares the
  // pointer for the same reason.
  if (instance_ && instance_ != this) {
    scene().Destroy(&node());
    return;
  }
  instance_ = this;
  // Parsed before the store is looked up, so lookups work in en_US even without a store.
  if (_stringsFile) _strings = ParseStringTable(_stringsFile->text, _stringsFile->name, log());
  SettingsStore* store = scene().Service<SettingsStore>();
  if (!store) {
    log().Error("StringDatabase: no settings store; the interface stays in en_US");
    return;
  }
  // The device is asked only while no language is stored, so an earlier choice survives a restart.
  // A bad stored value is reported but not overwritten; GetLanguage falls back on each read.
  if (!store->HasKey(Constants::kLanguageKey)) {
    ChooseLanguageFromDevice();
  } else {
    auto stored = store->GetInt(Constants::kLanguageKey);
    if (!stored || *stored < 0 || *stored >= kLanguageCount)
      log().Warning("StringDatabase: stored \"language\" is not a language value; using en_US");
  }
}

void StringDatabase::Destroyed() {
  if (instance_ == this) instance_ = nullptr;
}

void StringDatabase::ChooseLanguageFromDevice() {
  DeviceServices* device = scene().Service<DeviceServices>();
  std::string tag = device ? device->SystemLanguage() : std::string();
  SetLanguage(LanguageFromSystemTag(tag));
}

Language StringDatabase::GetLanguage() const {
  SettingsStore* store = scene().Service<SettingsStore>();
  if (!store) return Language::en_US;
  int64_t v = store->GetInt(Constants::kLanguageKey, 0);
  // GetString indexes an array with the result unchecked, so no value outside 0 to kLanguageCount
  // - 1 may leave here.
  if (v < 0 || v >= kLanguageCount) return Language::en_US;
  return static_cast<Language>(v);
}

void StringDatabase::SetLanguage(Language language) {
  SettingsStore* store = scene().Service<SettingsStore>();
  if (!store) {
    log().Error("StringDatabase: no settings store; the language cannot be kept");
    return;
  }
  Status s = store->SetInt(Constants::kLanguageKey, static_cast<int64_t>(language));
  if (!s) log().Error("StringDatabase: could not store the language: " + s.message());
}

std::string StringDatabase::GetString(std::string_view key) const {
  auto it = _strings.entries.find(std::string(key));
  if (it == _strings.entries.end()) return std::string(key);
  const auto& text = it->second[static_cast<size_t>(GetLanguage())];
  return text ? *text : std::string(key);
}

}  // namespace tavlo
