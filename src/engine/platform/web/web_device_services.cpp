/*
 * Forwards device requests to the page's JavaScript, while the frame rate and the quit flag are
 * stored here. Links must pass IsOpenableUrl first; a refused one is only logged.
 */
#include "engine/platform/web/web_device_services.h"

#include <algorithm>

#include "engine/platform/openable_url.h"
#include "engine/platform/web/web_js.h"

namespace tavlo::web {

std::string WebDeviceServices::SystemLanguage() const {
  int len = 0;
  return TakeJsText(tavlo_web_language(&len), len);
}

void WebDeviceServices::SetTargetFrameRate(int framesPerSecond) {
  // Negative rates become 0, which is kept as it is, unlike on the desktop, where 0 turns into 30.
  targetFrameRate_ = std::max(0, framesPerSecond);
}

void WebDeviceServices::SetMultiTouch(bool enabled) {
  tavlo_web_set_multitouch(enabled ? 1 : 0);
}

void WebDeviceServices::OpenUrl(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    log_.Warning("not opening \"" + url + "\": only http and https addresses are opened");
    return;
  }
  tavlo_web_open_url(url.data(), Len(url.size()));
}

void WebDeviceServices::Quit() {
  quitRequested_ = true;
  tavlo_web_leave();
}

void WebDeviceServices::Vibrate(int milliseconds) {
  // Limits the length to 1 through 1000: 5000 becomes 1000.
  tavlo_web_vibrate(std::clamp(milliseconds, 1, 1000));
}

void WebDeviceServices::KeepScreenOn(bool on) {
  tavlo_web_keep_screen_on(on ? 1 : 0);
}

}  // namespace tavlo::web
