#pragma once
// The drawing half of every platform: after each frame the scene's canvases become a
// draw list, and the frame is rasterized only when that list changed. It is also the
// scene's FrameCapture, so popups can blur what was last shown.
#include "engine/core/scene.h"
#include "engine/gfx/draw_list.h"
#include "engine/gfx/frame_renderer.h"
#include "engine/ui/frame_capture.h"
#include "engine/ui/screen.h"

namespace tavlo::platform {

class FramePresenter : public ui::FrameCapture {
 public:
  explicit FramePresenter(Scene& scene);
  ~FramePresenter() override;
  FramePresenter(const FramePresenter&) = delete;
  FramePresenter& operator=(const FramePresenter&) = delete;

  Color clearColor{0.08f, 0.09f, 0.11f, 1.0f};
  ui::Screen& screen() { return screen_; }
  // Builds the draw list and draws it if it changed; answers whether the frame changed.
  bool Draw();
  void Invalidate() { renderer_.Invalidate(); }
  const gfx::ImageRGBA& frame() const { return renderer_.frame(); }
  // The pixels the last drawn frame changed (all of them after a full draw).
  const gfx::PixelRegion& changed() const { return renderer_.lastRegion(); }
  int framesDrawn() const { return framesDrawn_; }
  const gfx::ImageRGBA* LastFrame() const override {
    return framesDrawn_ ? &renderer_.frame() : nullptr;
  }

 private:
  Scene& scene_;
  ui::Screen screen_;
  gfx::DrawList list_;
  gfx::FrameRenderer renderer_;
  int framesDrawn_ = 0;
};

}  // namespace tavlo::platform
