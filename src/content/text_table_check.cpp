/*
 * Collects the faults of a parsed text table as a list of messages, empty when none is found. The
 * en_US text is the reference: its format items are extracted first, and those of each other
 * language must compare equal to them.
 */
#include "content/text_table_check.h"

#include "content/composite_format.h"
#include "content/string_database.h"

namespace tavlo {

std::vector<std::string> CheckTextTable(const StringTable& table,
                                        const std::vector<std::string>& requiredKeys) {
  std::vector<std::string> problems;
  for (const std::string& key : requiredKeys)
    if (table.entries.count(key) == 0) problems.push_back("missing key " + key);
  // Walking the order list reports problems in file order, which the unordered map would not give.
  // Each key in it must also be in entries, or at() throws.
  for (const std::string& key : table.order) {
    const LanguageTexts& texts = table.entries.at(key);
    if (!texts[0] || texts[0]->empty()) {
      problems.push_back(key + ": no en_US text");
      continue;
    }
    auto english = CompositeItems(*texts[0]);
    if (!english) {
      problems.push_back(key + " (en_US): " + english.error());
      // Without readable English items there is nothing to compare with, so the key's translations
      // are skipped.
      continue;
    }
    for (int lang = 1; lang < kLanguageCount; ++lang) {
      const auto& text = texts[static_cast<size_t>(lang)];
      std::string where = key + " (" + LanguageName(static_cast<Language>(lang)) + ")";
      if (!text || text->empty()) {
        problems.push_back(where + ": no text");
        continue;
      }
      auto items = CompositeItems(*text);
      if (!items) {
        problems.push_back(where + ": " + items.error());
      } else if (items.value() != english.value()) {
        problems.push_back(where + ": takes other {n} arguments than en_US");
      }
    }
  }
  return problems;
}

}  // namespace tavlo
