/*
 * Carries out the desktop's device requests through SDL. Links pass IsWebLink before SDL sees
 * them, and a refused or failed one is reported on stderr without telling the caller.
 */
#include "engine/platform/sdl/sdl_device_services.h"

#include <SDL.h>

#include <cctype>
#include <cstdio>

namespace tavlo::platform {

std::string SdlDeviceServices::SystemLanguage() const {
  std::string tag = "en-US";
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    if (locales[0].language) {
      // Language "pt" with country "BR" gives "pt-BR"; without a country the tag is just "pt", and
      // without any locale the default stands.
      tag = locales[0].language;
      if (locales[0].country) tag += std::string("-") + locales[0].country;
    }
    SDL_free(locales);
  }
  return tag;
}

void SdlDeviceServices::KeepScreenOn(bool on) {
  if (on)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

bool IsWebLink(const std::string& url) {
  auto starts = [&](const char* p) {
    for (size_t i = 0; p[i]; ++i)
      if (i >= url.size() || std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
    return true;
  };
  if (!(starts("https://") || starts("http://"))) return false;
  // Read as unsigned, so the bytes of UTF-8 letters count as 0x80 and up, not as negative values
  // below 0x21.
  for (unsigned char c : url)
    if (c < 0x21 || c == 0x7F) return false;  // no spaces or control characters
  return true;
}

void SdlDeviceServices::OpenUrl(const std::string& url) {
  if (!IsWebLink(url)) {
    std::fprintf(stderr, "tavlo: refused to open \"%s\": only http and https links are opened\n",
                 url.c_str());
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0)
    std::fprintf(stderr, "tavlo: could not open %s: %s\n", url.c_str(), SDL_GetError());
}

}  // namespace tavlo::platform
