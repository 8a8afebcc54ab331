#pragma once
// Where a line may break inside a paragraph (hard breaks are split off before this): after
// spaces, and between Chinese and Japanese characters, which have no spaces between words.
// Korean keeps its words whole and breaks at spaces, as players expect in an interface.
// Closing punctuation never starts a line and opening punctuation never ends one.
#include <span>
#include <vector>

namespace tavlo::text {

// True for spaces that may hang past the end of a line (no-break spaces excluded).
bool IsBreakingSpace(char32_t cp);

// True for the characters that end a paragraph (line feed, carriage return, the line and
// paragraph separators).
constexpr bool IsHardBreak(char32_t cp) {
  return cp == U'\n' || cp == U'\r' || cp == 0x2028 || cp == 0x2029;
}

// result[i] is true where a break before code point i is allowed; result[0] is always false.
std::vector<bool> FindLineBreaks(std::span<const char32_t> text);

}  // namespace tavlo::text
