/*
 * Builds the scene's draw list and renders it, counting the frames reported as changed, and
 * registers itself and its screen as services of the scene for as long as it lives.
 */
#include "engine/platform/frame_presenter.h"

#include "engine/ui/canvas.h"

namespace tavlo::platform {

FramePresenter::FramePresenter(Scene& scene) : scene_(scene) {
  scene_.SetService<ui::Screen>(&screen_);
  scene_.SetService<ui::FrameCapture>(this);
}

FramePresenter::~FramePresenter() {
  // A service that something else has registered since is left in place.
  if (scene_.Service<ui::Screen>() == &screen_) scene_.SetService<ui::Screen>(nullptr);
  if (scene_.Service<ui::FrameCapture>() == this) scene_.SetService<ui::FrameCapture>(nullptr);
}

bool FramePresenter::Draw() {
  ui::BuildDrawList(scene_, list_);
  const bool changed = renderer_.Render(list_, screen_.width, screen_.height, clearColor);
  if (changed) ++framesDrawn_;
  return changed;
}

}  // namespace tavlo::platform
