#pragma once
// Files built into the program, for a build without a file system (the web page carries
// the game's content this way). Paths are relative to the assets folder, with '/'.
#include <span>
#include <string_view>

namespace tavlo {

struct EmbeddedFile {
  std::string_view path;
  std::string_view data;
};

std::span<const EmbeddedFile> EmbeddedFiles();

}  // namespace tavlo
