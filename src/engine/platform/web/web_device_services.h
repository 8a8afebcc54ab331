#pragma once
#include "engine/platform/device_services.h"

namespace tavlo::web {

// The browser's answers: the language of navigator.language; a page cannot quit, so
// Quit stops the frame loop (the owner checks quitRequested()).
class WebDeviceServices : public DeviceServices {
 public:
  std::string SystemLanguage() const override;
  void SetTargetFrameRate(int framesPerSecond) override;
  void SetMultiTouch(bool enabled) override;
  void OpenUrl(const std::string& url) override;
  void Quit() override { quitRequested_ = true; }

  int targetFrameRate() const { return targetFrameRate_; }
  bool quitRequested() const { return quitRequested_; }

 private:
  int targetFrameRate_ = 0;
  bool quitRequested_ = false;
};

// Only web addresses may be opened: a "javascript:" or "data:" address from content
// would run code in the game's page.
bool IsOpenableUrl(const std::string& url);

}  // namespace tavlo::web
