#pragma once
// The headless backend: no window. It steps the scene at a fixed frame time (a Runner),
// draws every frame into an image like the window would, and writes it as PNG on request.
// Tests and tools use it; its device services are settings.
#include <string>

#include "engine/core/result.h"
#include "engine/core/runner.h"
#include "engine/platform/device_services.h"
#include "engine/platform/frame_presenter.h"

namespace tavlo::platform {

class HeadlessPlatform {
 public:
  HeadlessPlatform(Scene& scene, int width = 720, int height = 1280,
                   double frameSeconds = 1.0 / 30.0);
  ~HeadlessPlatform();
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  Runner& runner() { return runner_; }
  HeadlessDeviceServices& device() { return device_; }
  FramePresenter& presenter() { return presenter_; }
  void Resize(int width, int height);

  // Steps frames, drawing after each one (as the frame's last step).
  void Step(int frames = 1);
  void StepSeconds(double seconds);
  const gfx::ImageRGBA& frame() const { return presenter_.frame(); }
  Status WriteScreenshot(const std::string& path) const;

 private:
  Scene& scene_;
  FramePresenter presenter_;
  Runner runner_;
  HeadlessDeviceServices device_;
  ListenerId drawListener_ = 0;
};

}  // namespace tavlo::platform
