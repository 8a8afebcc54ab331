/*
 * Keeps settings in a map in memory, each value being either an integer or a text. Reads never
 * convert: a key holding the other type is answered like an absent one. While failWrites_ is on,
 * setting and deleting return an error before the map is touched, and reads go on working.
 */
#include "engine/store/memory_store.h"

namespace tavlo {

std::optional<int64_t> MemoryStore::GetInt(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<int64_t>(it->second)) return std::nullopt;
  return std::get<int64_t>(it->second);
}

std::optional<std::string> MemoryStore::GetString(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
  return std::get<std::string>(it->second);
}

Status MemoryStore::SetInt(std::string_view key, int64_t value) {
  if (failWrites_)
    return Status::Error("memory store: writes are switched off (simulated full disk)");
  // Replaces the old value together with its type, so a key that held a text becomes readable only
  // through GetInt.
  values_.insert_or_assign(std::string(key), value);
  return Status::Ok();
}

Status MemoryStore::SetString(std::string_view key, std::string_view value) {
  if (failWrites_)
    return Status::Error("memory store: writes are switched off (simulated full disk)");
  values_.insert_or_assign(std::string(key), std::string(value));
  return Status::Ok();
}

bool MemoryStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

Status MemoryStore::DeleteKey(std::string_view key) {
  if (failWrites_)
    return Status::Error("memory store: writes are switched off (simulated full disk)");
  auto it = values_.find(key);
  // Deleting an absent key changes nothing and still succeeds.
  if (it != values_.end()) values_.erase(it);
  return Status::Ok();
}

std::vector<std::string> MemoryStore::Keys() const {
  std::vector<std::string> out;
  for (auto& [k, v] : values_) out.push_back(k);
  return out;
}

}  // namespace tavlo
