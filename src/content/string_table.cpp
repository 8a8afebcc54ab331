/*
 * Builds a StringTable by cutting the input twice with Split, first into lines and then into
 * tab-separated fields. Field 0 is the key, and field n + 1 is the text of language n. A line is
 * stored only after its UTF-8 and repeated-key checks pass, which keeps the map and the order list
 * on the same keys.
 */
#include "content/string_table.h"

#include <vector>

#include "engine/core/utf8.h"

namespace tavlo {
namespace {

// Cutting "a,,b" at commas gives "a", an empty piece and "b"; empty input gives one empty piece,
// so fields[0] exists for every line. The views point into the input and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    size_t end = text.find(sep, start);
    if (end == std::string_view::npos) {
      out.push_back(text.substr(start));
      return out;
    }
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace

std::string UnescapeLineBreaks(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 1 < field.size() && field[i + 1] == 'n') {
      out.push_back('\n');
      ++i;
    } else {
      out.push_back(field[i]);
    }
  }
  return out;
}

StringTable ParseStringTable(std::string_view text, std::string_view sourceName, Log& log) {
  StringTable table;
  std::vector<std::string_view> lines = Split(text, '\n');
  for (size_t lineIndex = 1; lineIndex < lines.size(); ++lineIndex) {
    std::string_view line = lines[lineIndex];
    // A file that ends with a line feed has an empty last line; it holds no key.
    if (line.empty() || line == "\r") continue;
    std::vector<std::string_view> fields = Split(line, '\t');
    std::string key(fields[0]);
    std::string where = std::string(sourceName) + " line " + std::to_string(lineIndex + 1);
    // Shaping and the stored-text path both need UTF-8; the line's texts show their key.
    if (!IsValidUtf8(line)) {
      // The key of a rejected line is not recorded, so a later valid line can still define it.
      log.Error(where + ": is not UTF-8 text; save the table as UTF-8");
      continue;
    }
    if (table.entries.count(key) != 0) {
      log.Error("String database key already exists: " + key + " (" + where + ")");
      continue;
    }
    if (fields.size() < kLanguageCount + 1) {
      log.Warning(where + ": key '" + key + "' has " + std::to_string(fields.size() - 1) + " of " +
                  std::to_string(kLanguageCount) + " texts; the missing languages show the key");
    }
    if (!line.empty() && line.back() == '\r') {
      log.Warning(where +
                  ": ends with a carriage return, which stays in the last text; "
                  "save the table with LF line ends");
    }
    LanguageTexts texts;
    for (int lang = 0; lang < kLanguageCount; ++lang) {
      size_t field = static_cast<size_t>(lang) + 1;
      // A blank cell becomes an empty text, while a column the line does not reach stays without a
      // value; only the latter makes GetString answer the key.
      if (field < fields.size())
        texts[static_cast<size_t>(lang)] = UnescapeLineBreaks(fields[field]);
    }
    table.entries.emplace(key, std::move(texts));
    table.order.push_back(std::move(key));
  }
  return table;
}

}  // namespace tavlo
