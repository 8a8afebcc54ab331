#pragma once
// The text table: one key per line, then one text per interface language, separated by
// tabs. Parsing is separate from the table service so tools and fuzzers can use it alone.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "content/types.h"
#include "engine/core/log.h"

namespace tavlo {

// A text per language; a language the line did not reach has none.
using LanguageTexts = std::array<std::optional<std::string>, kLanguageCount>;

struct StringTable {
  std::unordered_map<std::string, LanguageTexts> entries;
  // Keys in the order of the file, for tools that list them.
  std::vector<std::string> order;
};

// Reads `text` (first line a header). A repeated key keeps the first line's texts and logs
// an error; a line with fewer than 16 fields keeps the texts it has and logs a warning
// naming `sourceName` and the line number. Never fails: bad lines are reported, not fatal.
StringTable ParseStringTable(std::string_view text, std::string_view sourceName, Log& log);

// "\n" written as a backslash and an n becomes a line break; nothing else is unescaped.
std::string UnescapeLineBreaks(std::string_view field);

}  // namespace tavlo
