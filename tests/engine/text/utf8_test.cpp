/*
 * Feeds DecodeUtf8 a table of well-formed and broken byte strings and compares both the code
 * points and their byte offsets.
 */
#include "engine/text/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlo::text {
namespace {

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::vector<char32_t> codePoints;
  // One entry per code point, the byte where it starts: lengths 1, 2, 3 and 4 give 0, 1, 3, 6.
  // Replacement characters have one too.
  std::vector<uint32_t> offsets;
};

TEST(Utf8, DecodesValidTextAndReplacesEachBadSequence) {
  // Some literals are split after an escape because \x takes every hex digit that follows, so
  // "\x80b" would be read as a single escape.
  const DecodeCase cases[] = {
      {"empty", "", {}, {}},
      {"ascii and multibyte",
       "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80",
       {U'a', U'\u00E9', U'\u4E2D', U'\U0001F600'},
       {0, 1, 3, 6}},
      {"stray continuation byte",
       "a\x80"
       "b",
       {U'a', U'\uFFFD', U'b'},
       {0, 1, 2}},
      {"truncated sequence keeps the next character",
       "\xE4\xB8"
       "a",
       {U'\uFFFD', U'\uFFFD', U'a'},
       {0, 1, 2}},
      {"truncated at the end", "a\xF0\x9F", {U'a', U'\uFFFD', U'\uFFFD'}, {0, 1, 2}},
      {"overlong slash", "\xC0\xAF", {U'\uFFFD', U'\uFFFD'}, {0, 1}},
      {"surrogate", "\xED\xA0\x80", {U'\uFFFD', U'\uFFFD', U'\uFFFD'}, {0, 1, 2}},
      {"past U+10FFFF",
       "\xF4\x90\x80\x80",
       {U'\uFFFD', U'\uFFFD', U'\uFFFD', U'\uFFFD'},
       {0, 1, 2, 3}},
      {"invalid lead byte",
       "\xFF"
       "a",
       {U'\uFFFD', U'a'},
       {0, 1}},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedText decoded = DecodeUtf8(c.bytes);
    EXPECT_EQ(decoded.codePoints, c.codePoints);
    EXPECT_EQ(decoded.byteOffsets, c.offsets);
  }
}

}  // namespace
}  // namespace tavlo::text
