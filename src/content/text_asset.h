#pragma once
// A text file of the content, with the name that error messages give for it.
#include <string>

#include "engine/core/result.h"

namespace tavlo {

struct TextAsset {
  std::string name;
  std::string text;
};

// Reads the whole file; an error names the path and what went wrong.
Result<TextAsset> ReadTextAsset(const std::string& path);

}  // namespace tavlo
