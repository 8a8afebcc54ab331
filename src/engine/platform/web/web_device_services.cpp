#include "engine/platform/web/web_device_services.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/web/web_js.h"

namespace tavlo::web {

std::string WebDeviceServices::SystemLanguage() const {
  int len = 0;
  return TakeJsText(tavlo_web_language(&len), len);
}

void WebDeviceServices::SetTargetFrameRate(int framesPerSecond) {
  targetFrameRate_ = std::max(0, framesPerSecond);
}

void WebDeviceServices::SetMultiTouch(bool enabled) {
  tavlo_web_set_multitouch(enabled ? 1 : 0);
}

void WebDeviceServices::OpenUrl(const std::string& url) {
  if (!IsOpenableUrl(url)) return;
  tavlo_web_open_url(url.data(), Len(url.size()));
}

bool IsOpenableUrl(const std::string& url) {
  std::string head = url.substr(0, 8);
  std::transform(head.begin(), head.end(), head.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return head.rfind("https://", 0) == 0 || head.rfind("http://", 0) == 0;
}

}  // namespace tavlo::web
