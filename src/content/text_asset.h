#pragma once
// A text file of the content or of a tool's input, with the name that error messages give
// for it.
#include <cstddef>
#include <string>

#include "engine/core/result.h"

namespace tavlo {

struct TextAsset {
  std::string name;
  std::string text;
};

// Large enough for any file we write or ship; a file past it is not one of ours.
inline constexpr std::size_t kMaxTextAssetBytes = 16u << 20;

// Reads the whole file. A folder, a file that is not a regular file, a missing file and a
// file larger than `maxBytes` are each an error naming the path and what is wrong. A UTF-8
// byte-order mark at the start is dropped, so every reader sees the same text whichever
// editor saved it.
Result<TextAsset> ReadTextAsset(const std::string& path, std::size_t maxBytes = kMaxTextAssetBytes);

}  // namespace tavlo
