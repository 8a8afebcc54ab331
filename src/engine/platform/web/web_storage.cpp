/*
 * Moves texts between C++ strings and the browser's localStorage. Buffers from the JavaScript side
 * go through TakeJsText, which copies and then frees them. For Set and Remove a null pointer means
 * success, and anything else is the error's text.
 */
#include "engine/platform/web/web_storage.h"

#include <cstdlib>

#include "engine/platform/web/web_js.h"

namespace tavlo::web {

std::string TakeJsText(char* ptr, int len) {
  if (!ptr) return {};
  std::string s(ptr, static_cast<size_t>(len));
  std::free(ptr);
  return s;
}

std::optional<std::string> LocalStorage::Get(std::string_view key) const {
  int len = 0;
  char* p = tavlo_web_storage_get(key.data(), Len(key.size()), &len);
  // Checked before TakeJsText, which would turn null into an empty text and make an absent key
  // look like an empty value.
  if (!p) return std::nullopt;
  return TakeJsText(p, len);
}

Status LocalStorage::Set(std::string_view key, std::string_view value) {
  int len = 0;
  char* err =
      tavlo_web_storage_set(key.data(), Len(key.size()), value.data(), Len(value.size()), &len);
  if (err) return Status::Error(TakeJsText(err, len));
  return Status::Ok();
}

Status LocalStorage::Remove(std::string_view key) {
  int len = 0;
  char* err = tavlo_web_storage_remove(key.data(), Len(key.size()), &len);
  if (err) return Status::Error(TakeJsText(err, len));
  return Status::Ok();
}

std::vector<std::string> LocalStorage::Keys() const {
  int len = 0;
  const std::string joined = TakeJsText(tavlo_web_storage_keys(&len), len);
  std::vector<std::string> out;
  // Without this, the splitting below would report one empty key for an empty store.
  if (joined.empty()) return out;
  size_t start = 0;
  for (;;) {
    const size_t end = joined.find('\0', start);
    out.push_back(joined.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

}  // namespace tavlo::web
