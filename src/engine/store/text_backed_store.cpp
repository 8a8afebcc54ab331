/*
 * Stores each setting as one string in a shared TextStorage: the prefix goes before the key, and a
 * two-character tag before the value tells its kind. Writes go through Put and single-key reads
 * through Raw, which both turn away keys that are not valid UTF-8, while the getters check the tag
 * before decoding.
 */
#include "engine/store/text_backed_store.h"

#include <charconv>

namespace tavlo {
namespace {

constexpr char kHex[] = "0123456789abcdef";

std::string HexEncode(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char ch : bytes) {
    // Without the cast a byte above 127 could be negative and index outside kHex. Byte 233 gives
    // 14 and 9, so "e9".
    const auto c = static_cast<unsigned char>(ch);
    out.push_back(kHex[c >> 4]);
    out.push_back(kHex[c & 15]);
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// One bad digit or an odd length rejects the whole text, so a damaged value never comes back in
// part. Capitals count as bad, since HexEncode writes only small letters.
std::optional<std::string> HexDecode(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string out;
  out.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<char>(hi * 16 + lo));
  }
  return out;
}

}  // namespace

TextBackedStore::TextBackedStore(TextStorage& storage, std::string prefix)
    : storage_(storage), prefix_(std::move(prefix)) {}

std::optional<std::string> TextBackedStore::Raw(std::string_view key) const {
  if (!IsValidUtf8(key)) return std::nullopt;
  return storage_.Get(prefix_ + std::string(key));
}

Status TextBackedStore::Put(std::string_view key, const std::string& encoded) {
  if (!IsValidUtf8(key)) return Status::Error("settings store: the key is not valid UTF-8 text");
  Status s = storage_.Set(prefix_ + std::string(key), encoded);
  if (!s)
    return Status::Error("settings store: could not save \"" + std::string(key) +
                         "\": " + s.message());
  return s;
}

std::optional<int64_t> TextBackedStore::GetInt(std::string_view key) const {
  auto raw = Raw(key);
  // Three characters are the least a number can take: the tag and one digit.
  if (!raw || raw->size() < 3 || raw->compare(0, 2, "i:") != 0) return std::nullopt;
  int64_t v = 0;
  const char* first = raw->data() + 2;
  const char* last = raw->data() + raw->size();
  auto [end, ec] = std::from_chars(first, last, v);
  // Checking the end rejects "i:12abc", which from_chars would otherwise read as 12; a number too
  // large for 64 bits sets ec.
  if (ec != std::errc() || end != last) return std::nullopt;  // damaged by hand: none
  return v;
}

std::optional<std::string> TextBackedStore::GetString(std::string_view key) const {
  auto raw = Raw(key);
  // Two characters are enough here, because "s:" alone is a stored empty text.
  if (!raw || raw->size() < 2) return std::nullopt;
  if (raw->compare(0, 2, "s:") == 0) return raw->substr(2);
  if (raw->compare(0, 2, "x:") == 0) return HexDecode(std::string_view(*raw).substr(2));
  return std::nullopt;
}

Status TextBackedStore::SetInt(std::string_view key, int64_t value) {
  return Put(key, "i:" + std::to_string(value));
}

Status TextBackedStore::SetString(std::string_view key, std::string_view value) {
  if (IsValidUtf8(value)) return Put(key, "s:" + std::string(value));
  return Put(key, "x:" + HexEncode(value));
}

bool TextBackedStore::HasKey(std::string_view key) const {
  return Raw(key).has_value();
}

Status TextBackedStore::DeleteKey(std::string_view key) {
  if (!IsValidUtf8(key)) return Status::Ok();  // such a key can never have been stored
  return storage_.Remove(prefix_ + std::string(key));
}

std::vector<std::string> TextBackedStore::Keys() const {
  std::vector<std::string> out;
  // Keys of others are skipped and the prefix is cut off, so "tavlo:volume" is listed as "volume"
  // and can be passed straight to the getters. The order is whatever the storage gives.
  for (const std::string& k : storage_.Keys())
    if (k.size() >= prefix_.size() && k.compare(0, prefix_.size(), prefix_) == 0)
      out.push_back(k.substr(prefix_.size()));
  return out;
}

}  // namespace tavlo
