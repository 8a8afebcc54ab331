#include "engine/text/line_breaks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/utf8.h"

namespace tavlo::text {
namespace {

// The code point indices before which a break is allowed.
std::vector<size_t> Breaks(const char* utf8) {
  const DecodedText text = DecodeUtf8(utf8);
  const std::vector<bool> allowed = FindLineBreaks(text.codePoints);
  std::vector<size_t> at;
  for (size_t i = 0; i < allowed.size(); ++i)
    if (allowed[i]) at.push_back(i);
  return at;
}

struct BreakCase {
  const char* text;
  std::vector<size_t> breaks;
};

TEST(LineBreaks, WordsIdeographsAndPunctuation) {
  const BreakCase cases[] = {
      {"", {}},
      {"one two  three", {4, 9}},            // after the spaces, never between them
      {"no\u00A0break here", {9}},           // a no-break space glues its neighbours
      {"Bonjour !", {}},                     // "!" never starts a line
      {"real-time -5", {5, 10}},             // inside a hyphenated word, not after a minus
      {"\u4E2D\u6587\u5B57", {1, 2}},        // Han: between every character
      {"\u6E96\u5099\u3002\u3067", {1, 3}},  // not before the full stop
      {"\u300C\u99D2\u300D\u3067", {3}},     // not after an opening or before a closing quote
      {"\uC900\uBE44\uB41C \uB9D0", {4}},    // Korean words stay whole
      {"ab\u4E2D", {2}},                     // Latin then Han
      {"\u0915\u094D\u0937 \u0915", {4}},    // Devanagari conjunct then a word
      {"a\u0301b c", {4}},                   // a combining mark stays with its letter
  };
  for (const BreakCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Breaks(c.text), c.breaks);
  }
}

}  // namespace
}  // namespace tavlo::text
