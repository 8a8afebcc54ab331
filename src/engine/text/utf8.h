#pragma once
// UTF-8 decoding that never fails: text comes from content files and players, so a bad
// byte becomes U+FFFD (the replacement character) instead of an error or a crash.
#include <cstdint>
#include <string_view>
#include <vector>

namespace tavlo::text {

struct DecodedText {
  std::vector<char32_t> codePoints;
  std::vector<uint32_t> byteOffsets;  // byte offset of each code point in the source
};

DecodedText DecodeUtf8(std::string_view utf8);

}  // namespace tavlo::text
