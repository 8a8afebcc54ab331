#include "content/text_asset.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace tavlo {

Result<TextAsset> ReadTextAsset(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Result<TextAsset>::Error("cannot open " + path + ": " + std::strerror(errno));
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return Result<TextAsset>::Error("cannot read " + path);
  return TextAsset{path, text.str()};
}

}  // namespace tavlo
