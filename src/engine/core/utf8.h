#pragma once
// Checking that bytes are UTF-8 text before they are stored, shown or read as text.
#include <string_view>

namespace tavlo {

// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF), which is what a text storage can hold unchanged.
bool IsValidUtf8(std::string_view text);

}  // namespace tavlo
