/*
 * Runs a scene without a window: the constructor hooks the presenter's Draw to the scene's OnDraw,
 * so stepping the runner also renders, and WriteScreenshot saves the newest image. The scene is
 * held by reference and must outlive this object.
 */
#include "engine/platform/headless/headless_platform.h"

#include <cmath>

#include "engine/gfx/png.h"

namespace tavlo::platform {

HeadlessPlatform::HeadlessPlatform(Scene& scene, int width, int height, double frameSeconds)
    : scene_(scene), presenter_(scene), runner_(scene, frameSeconds) {
  Resize(width, height);
  scene_.SetService<DeviceServices>(&device_);
  drawListener_ = scene_.OnDraw.Add([this] { presenter_.Draw(); });
}

HeadlessPlatform::~HeadlessPlatform() {
  scene_.OnDraw.Remove(drawListener_);
  // Withdraws the services only if they are still this object's, so a replacement registered since
  // then stays in place.
  if (scene_.Service<DeviceServices>() == &device_) scene_.SetService<DeviceServices>(nullptr);
}

void HeadlessPlatform::Resize(int width, int height) {
  // Zero and negative sizes become 1, so Resize(0, 600) gives a 1 x 600 screen.
  presenter_.screen() = {width > 0 ? width : 1, height > 0 ? height : 1};
}

void HeadlessPlatform::Step(int frames) {
  runner_.Step(frames);
}

void HeadlessPlatform::StepSeconds(double seconds) {
  runner_.StepSeconds(seconds);
}

Status HeadlessPlatform::WriteScreenshot(const std::string& path) const {
  if (presenter_.framesDrawn() == 0)
    return Status::Error("no frame has been drawn yet; step the scene first");
  return gfx::WritePng(path, presenter_.frame());
}

}  // namespace tavlo::platform
