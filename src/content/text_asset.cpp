/*
 * Loads a file into memory as a TextAsset, refusing it by type and size before opening it and
 * returning each failure as an error result.
 */
#include "content/text_asset.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tavlo {

Result<TextAsset> ReadTextAsset(const std::string& path, std::size_t maxBytes) {
  namespace fs = std::filesystem;
  using R = Result<TextAsset>;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // A missing path can show as an error code or only as a not-found status; ENOENT supplies the
  // message for the second case.
  if (ec || !fs::exists(status)) {
    return R::Error(
        path + ": cannot be opened: " + (ec ? ec.message() : std::string(std::strerror(ENOENT))));
  }
  if (fs::is_directory(status)) return R::Error(path + ": is a folder, not a file");
  if (!fs::is_regular_file(status)) return R::Error(path + ": is not a regular file");
  const std::uintmax_t size = fs::file_size(path, ec);
  // If the size query fails, reading goes on, because the limit is checked again on the bytes
  // read.
  if (!ec && size > maxBytes) {
    return R::Error(path + ": is " + std::to_string(size) + " bytes, more than the " +
                    std::to_string(maxBytes) + " a file of this kind can be");
  }
  // Binary mode keeps carriage returns on every platform, so ParseStringTable can report them.
  std::ifstream in(path, std::ios::binary);
  if (!in) return R::Error(path + ": cannot be opened: " + std::strerror(errno));
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return R::Error(path + ": cannot be read");
  if (text.size() > maxBytes) return R::Error(path + ": grew past its size limit while read");
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  return TextAsset{path, std::move(text)};
}

}  // namespace tavlo
