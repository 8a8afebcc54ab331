#pragma once
#include "engine/core/log.h"
#include "engine/platform/device_services.h"

namespace tavlo::web {

// The browser's answers: the language of navigator.language; only web addresses are
// opened (IsOpenableUrl); a page cannot quit, so Quit stops the frame loop and goes back
// past the page.
class WebDeviceServices : public DeviceServices {
 public:
  explicit WebDeviceServices(Log& log) : log_(log) {}
  std::string SystemLanguage() const override;
  void SetTargetFrameRate(int framesPerSecond) override;
  void SetMultiTouch(bool enabled) override;
  void OpenUrl(const std::string& url) override;
  void Quit() override;
  // navigator.vibrate where the browser has it; a screen wake lock while on.
  void Vibrate(int milliseconds) override;
  void KeepScreenOn(bool on) override;

  int targetFrameRate() const { return targetFrameRate_; }
  bool quitRequested() const { return quitRequested_; }

 private:
  Log& log_;
  int targetFrameRate_ = 0;
  bool quitRequested_ = false;
};

}  // namespace tavlo::web
