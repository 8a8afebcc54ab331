#include "engine/text/utf8.h"

namespace tavlo::text {

DecodedText DecodeUtf8(std::string_view s) {
  DecodedText out;
  out.codePoints.reserve(s.size());
  out.byteOffsets.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<uint8_t>(s[i]);
    int length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if (b0 < 0x80) {
      length = 1;
      cp = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
      length = 2;
      cp = b0 & 0x1Fu;
      minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
      length = 3;
      cp = b0 & 0x0Fu;
      minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
      length = 4;
      cp = b0 & 0x07u;
      minimum = 0x10000;
    }
    bool valid = length > 0 && i + static_cast<size_t>(length) <= s.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto b = static_cast<uint8_t>(s[i + static_cast<size_t>(k)]);
      if ((b & 0xC0) != 0x80) {
        valid = false;
      } else {
        cp = (cp << 6) | (b & 0x3Fu);
      }
    }
    // Overlong forms, surrogates and values past U+10FFFF are as bad as a broken byte.
    if (valid && (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) valid = false;
    out.byteOffsets.push_back(static_cast<uint32_t>(i));
    if (valid) {
      out.codePoints.push_back(cp);
      i += static_cast<size_t>(length);
    } else {
      // Skip one byte only, so a truncated sequence does not swallow the next character.
      out.codePoints.push_back(U'\uFFFD');
      i += 1;
    }
  }
  return out;
}

}  // namespace tavlo::text
