#include "engine/text/line_breaks.h"

#include <algorithm>
#include <array>

namespace tavlo::text {
namespace {

bool InRange(char32_t cp, char32_t lo, char32_t hi) {
  return cp >= lo && cp <= hi;
}

// Characters that each stand alone for line breaking: Han, kana and fullwidth forms.
bool IsIdeographic(char32_t cp) {
  return InRange(cp, 0x2E80, 0x2FFF) ||  // radicals
         InRange(cp, 0x3040, 0x30FF) ||  // hiragana, katakana
         InRange(cp, 0x3100, 0x31BF) ||  // bopomofo
         InRange(cp, 0x31F0, 0x31FF) ||  // katakana extensions
         InRange(cp, 0x3400, 0x4DBF) || InRange(cp, 0x4E00, 0x9FFF) ||
         InRange(cp, 0xF900, 0xFAFF) || InRange(cp, 0xFF01, 0xFF60) ||
         InRange(cp, 0x3000, 0x303F) ||  // CJK punctuation
         InRange(cp, 0x20000, 0x3FFFF);
}

// Characters that must not begin a line.
bool NoBreakBefore(char32_t cp) {
  static constexpr std::array<char32_t, 60> kClosers = {
      U')',      U']',      U'}',      U'!',      U'?',      U',',      U'.',      U':',
      U';',      U'\u00BB', U'\u2019', U'\u201D', U'\u203A', U'\u2026', U'\u3001', U'\u3002',
      U'\uFF0C', U'\uFF0E', U'\uFF1A', U'\uFF1B', U'\uFF1F', U'\uFF01', U'\uFF09', U'\uFF3D',
      U'\uFF5D', U'\u3009', U'\u300B', U'\u300D', U'\u300F', U'\u3011', U'\u3015', U'\u3017',
      U'\u3019', U'\u301F', U'\u30FC', U'\u309D', U'\u309E', U'\u30FD', U'\u30FE', U'\u3005',
      U'\u303B', U'\u30FB', U'\u3041', U'\u3043', U'\u3045', U'\u3047', U'\u3049', U'\u3063',
      U'\u3083', U'\u3085', U'\u3087', U'\u308E', U'\u30A1', U'\u30A3', U'\u30A5', U'\u30A7',
      U'\u30A9', U'\u30C3', U'\u30E3', U'\u0964'};
  static constexpr std::array<char32_t, 6> kMoreClosers = {U'\u30E5', U'\u30E7', U'\u30EE',
                                                           U'\u30F5', U'\u30F6', U'\u0965'};
  return std::find(kClosers.begin(), kClosers.end(), cp) != kClosers.end() ||
         std::find(kMoreClosers.begin(), kMoreClosers.end(), cp) != kMoreClosers.end();
}

// Characters that must not end a line.
bool NoBreakAfter(char32_t cp) {
  static constexpr std::array<char32_t, 20> kOpeners = {
      U'(',      U'[',      U'{',      U'\u00AB', U'\u2018', U'\u201C', U'\u2039',
      U'\u00BF', U'\u00A1', U'\u3008', U'\u300A', U'\u300C', U'\u300E', U'\u3010',
      U'\u3014', U'\u3016', U'\u3018', U'\u301D', U'\uFF08', U'\uFF3B'};
  return cp == U'\uFF5B' || std::find(kOpeners.begin(), kOpeners.end(), cp) != kOpeners.end();
}

// No-break space, narrow no-break space, word joiner, zero-width no-break space.
bool IsGlue(char32_t cp) {
  return cp == 0x00A0 || cp == 0x202F || cp == 0x2060 || cp == 0xFEFF || cp == 0x2007;
}

// Combining marks and joiners belong to the character before them.
bool IsAttached(char32_t cp) {
  return InRange(cp, 0x0300, 0x036F) || InRange(cp, 0x0610, 0x061A) ||
         InRange(cp, 0x064B, 0x065F) || cp == 0x0670 || InRange(cp, 0x06D6, 0x06ED) ||
         InRange(cp, 0x0900, 0x0903) || InRange(cp, 0x093A, 0x094F) ||
         InRange(cp, 0x0951, 0x0957) || InRange(cp, 0x0962, 0x0963) ||
         InRange(cp, 0x200C, 0x200D) || InRange(cp, 0xFE00, 0xFE0F) || InRange(cp, 0x3099, 0x309A);
}

bool IsLetterLike(char32_t cp) {
  return (cp >= U'0' && cp <= U'9') || (cp >= U'A' && cp <= U'Z') || (cp >= U'a' && cp <= U'z') ||
         cp >= 0x00C0;
}

}  // namespace

bool IsBreakingSpace(char32_t cp) {
  return cp == U' ' || cp == U'\t' || cp == 0x1680 || InRange(cp, 0x2000, 0x2006) ||
         InRange(cp, 0x2008, 0x200B) || cp == 0x205F || cp == 0x3000;
}

std::vector<bool> FindLineBreaks(std::span<const char32_t> text) {
  std::vector<bool> breaks(text.size(), false);
  for (size_t i = 1; i < text.size(); ++i) {
    const char32_t prev = text[i - 1];
    const char32_t cur = text[i];
    if (IsBreakingSpace(cur) || IsAttached(cur) || IsGlue(cur) || IsGlue(prev)) continue;
    if (NoBreakBefore(cur)) continue;
    if (IsBreakingSpace(prev)) {
      breaks[i] = true;
      continue;
    }
    if (NoBreakAfter(prev)) continue;
    // Between Han or kana and anything that is not glued to it.
    if (IsIdeographic(cur) || IsIdeographic(prev)) {
      breaks[i] = true;
      continue;
    }
    // After a hyphen inside a word ("real-time"), not after a leading minus sign.
    if ((prev == U'-' || prev == 0x2010) && i >= 2 && IsLetterLike(text[i - 2]) &&
        IsLetterLike(cur))
      breaks[i] = true;
  }
  return breaks;
}

}  // namespace tavlo::text
