/*
 * Checks an address before handing it to the device's browser call, and percent-escapes text byte
 * by byte.
 */
#include "menus/links.h"

#include <cctype>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/device_services.h"
#include "engine/platform/openable_url.h"

namespace tavlo {

bool OpenURL::IsAllowed(std::string_view address) {
  constexpr std::string_view kScheme = "https://";
  // Refuses a bare scheme and keeps the indexing below inside the address.
  if (address.size() <= kScheme.size()) return false;
  for (size_t i = 0; i < kScheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(address[i])) != kScheme[i]) return false;
  return IsOpenableUrl(address);
}

void OpenURL::Open() {
  if (!IsAllowed(url)) {
    log().Warning("OpenURL: \"" + url + "\" is not a secure web page; it is not opened");
    return;
  }
  if (DeviceServices* device = scene().Service<DeviceServices>()) {
    device->OpenUrl(url);
  } else {
    log().Warning("OpenURL: this platform cannot open web pages");
  }
}

std::string MailTo::EscapeURL(std::string_view s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Three characters per byte is the worst case, so the string never has to grow in the loop.
  out.reserve(s.size() * 3);
  // Unsigned bytes keep isalnum's argument and the table index in range: byte 0xC3 becomes "%C3".
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

}  // namespace tavlo
