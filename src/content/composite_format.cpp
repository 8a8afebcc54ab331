/*
 * Expands patterns such as "{0} of {1}" and lists the argument indices they use. FormatComposite
 * and CompositeItems walk the pattern from the left, treat doubled braces as literals and hand any
 * other '{' to ParseItem, which moves the shared position past the item's '}'. The first fault
 * ends the walk with an error Result whose position counts from 1. Both walks must accept the same
 * brace syntax, or a pattern that passes CompositeItems could break on its braces when formatted.
 */
#include "content/composite_format.h"

#include <cstdio>

namespace tavlo {
namespace {

// The sign of alignment picks the side: positive pads on the left, negative on the right, and 0,
// the value when none is written, adds nothing.
struct Item {
  int index = 0;
  int alignment = 0;
};

// Parses the item that starts at pattern[pos] == '{'; on success `pos` is past its '}'.
Result<Item> ParseItem(std::string_view pattern, size_t& pos) {
  size_t start = pos;
  ++pos;
  auto bad = [&](const char* what) {
    return Result<Item>::Error(std::string(what) + " at character " + std::to_string(start + 1));
  };
  Item item;
  size_t digits = 0;
  while (pos < pattern.size() && pattern[pos] >= '0' && pattern[pos] <= '9') {
    // Six digits keep the index at 999999 or less, so the multiplication by ten cannot overflow an
    // int. Leading zeros count as digits too.
    if (digits >= 6) return bad("argument index too large");
    item.index = item.index * 10 + (pattern[pos] - '0');
    ++pos;
    ++digits;
  }
  if (digits == 0) return bad("'{' not followed by an argument index");
  if (pos < pattern.size() && pattern[pos] == ',') {
    ++pos;
    bool negative = false;
    if (pos < pattern.size() && pattern[pos] == '-') {
      negative = true;
      ++pos;
    }
    size_t alignDigits = 0;
    while (pos < pattern.size() && pattern[pos] >= '0' && pattern[pos] <= '9') {
      if (alignDigits >= 3) return bad("alignment too large");
      item.alignment = item.alignment * 10 + (pattern[pos] - '0');
      ++pos;
      ++alignDigits;
    }
    if (alignDigits == 0) return bad("',' not followed by an alignment");
    if (negative) item.alignment = -item.alignment;
  }
  if (pos >= pattern.size()) return bad("unclosed '{'");
  if (pattern[pos] == ':') return bad("format specifiers are not supported");
  if (pattern[pos] != '}') return bad("unexpected character in '{...}'");
  ++pos;
  return item;
}

}  // namespace

FormatArg::FormatArg(double v) {
  char buf[64];
  // %g keeps six significant digits and drops trailing zeros: 2.50 gives "2.5", 1234567 gives
  // "1.23457e+06".
  std::snprintf(buf, sizeof buf, "%g", v);
  text = buf;
}

Result<std::string> FormatComposite(std::string_view pattern, const std::vector<FormatArg>& args) {
  std::string out;
  out.reserve(pattern.size());
  size_t pos = 0;
  while (pos < pattern.size()) {
    char c = pattern[pos];
    if (c == '{') {
      if (pos + 1 < pattern.size() && pattern[pos + 1] == '{') {
        out.push_back('{');
        pos += 2;
        continue;
      }
      size_t itemStart = pos;
      auto item = ParseItem(pattern, pos);
      if (!item) return Result<std::string>::Error(item.error());
      if (item->index >= static_cast<int>(args.size())) {
        return Result<std::string>::Error("{" + std::to_string(item->index) + "} at character " +
                                          std::to_string(itemStart + 1) + " has no argument (" +
                                          std::to_string(args.size()) + " given)");
      }
      const std::string& text = args[static_cast<size_t>(item->index)].text;
      size_t width = static_cast<size_t>(item->alignment < 0 ? -item->alignment : item->alignment);
      // The width is a minimum, so longer text goes in uncut; without the test the unsigned
      // subtraction would wrap. For "{0,5}" and "42", pad is 3 and the spaces come first.
      size_t pad = text.size() < width ? width - text.size() : 0;
      if (item->alignment > 0) out.append(pad, ' ');
      out += text;
      if (item->alignment < 0) out.append(pad, ' ');
      continue;
    }
    if (c == '}') {
      if (pos + 1 < pattern.size() && pattern[pos + 1] == '}') {
        out.push_back('}');
        pos += 2;
        continue;
      }
      return Result<std::string>::Error("lone '}' at character " + std::to_string(pos + 1));
    }
    out.push_back(c);
    ++pos;
  }
  return out;
}

Result<std::set<int>> CompositeItems(std::string_view pattern) {
  std::set<int> items;
  size_t pos = 0;
  while (pos < pattern.size()) {
    // substr stops at the end of the pattern, so a single brace in last place matches no pair and
    // falls to the branches below. In "{{0}}" the 0 is plain text and no index is recorded.
    if (pattern.substr(pos, 2) == "{{" || pattern.substr(pos, 2) == "}}") {
      pos += 2;
    } else if (pattern[pos] == '{') {
      auto item = ParseItem(pattern, pos);
      if (!item) return Result<std::set<int>>::Error(item.error());
      items.insert(item->index);
    } else if (pattern[pos] == '}') {
      return Result<std::set<int>>::Error("lone '}' at character " + std::to_string(pos + 1));
    } else {
      ++pos;
    }
  }
  return items;
}

}  // namespace tavlo
