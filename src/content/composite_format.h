#pragma once
// Composite formatting of texts that come from content: "{0}" is the first argument,
// "{0,5}" / "{0,-5}" pad it to five characters (right / left aligned), "{{" and "}}" are
// literal braces. Table texts are never used as std::format patterns: a translator's stray
// brace must give an error value, not end the program.
#include <concepts>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace tavlo {

// One argument, already written as text.
struct FormatArg {
  std::string text;
  FormatArg(std::string_view s) : text(s) {}      // NOLINT: texts and numbers convert
  FormatArg(const char* s) : text(s ? s : "") {}  // NOLINT
  FormatArg(const std::string& s) : text(s) {}    // NOLINT
  template <std::integral T>
  FormatArg(T v) : text(std::to_string(v)) {}  // NOLINT
  FormatArg(double v);                         // NOLINT
};

Result<std::string> FormatComposite(std::string_view pattern, const std::vector<FormatArg>& args);

// The argument indices a pattern refers to; a malformed pattern answers an error.
Result<std::set<int>> CompositeItems(std::string_view pattern);

}  // namespace tavlo
