#pragma once
// Which addresses DeviceServices::OpenUrl may hand to the system: web pages only. A
// "javascript:" or "data:" address from content would run code inside the game's page,
// and "file:" or a bare word would open something on the device.
#include <cctype>
#include <string_view>

namespace tavlo {

inline bool IsOpenableUrl(std::string_view url) {
  auto startsWith = [&](std::string_view scheme) {
    if (url.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
  };
  if (!startsWith("https://") && !startsWith("http://")) return false;
  // Control characters and spaces are never part of an address a person wrote, and they
  // can split a command line or a header.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  return true;
}

}  // namespace tavlo
