#pragma once
// Device services on the desktop: the system language from the locale settings, the
// frame rate the loop holds, links opened in the system's browser, quitting the loop.
#include <string>

#include "engine/platform/device_services.h"

namespace tavlo::platform {

class SdlDeviceServices : public DeviceServices {
 public:
  std::string SystemLanguage() const override;
  void SetTargetFrameRate(int fps) override { targetFrameRate_ = fps > 0 ? fps : 30; }
  void SetMultiTouch(bool enabled) override { multiTouch_ = enabled; }
  // Only http and https links are opened; anything else is refused with a warning, so a
  // bad setting can never launch a program.
  void OpenUrl(const std::string& url) override;
  void Quit() override { quit_ = true; }
  // The desktop keeps its screen saver away while a match is in play.
  void KeepScreenOn(bool on) override;

  int targetFrameRate() const { return targetFrameRate_; }
  bool multiTouch() const { return multiTouch_; }
  bool quitRequested() const { return quit_; }

 private:
  int targetFrameRate_ = 30;
  bool multiTouch_ = true;
  bool quit_ = false;
};

// Whether a link may be handed to the system's browser.
bool IsWebLink(const std::string& url);

}  // namespace tavlo::platform
