#include "engine/ui/blur_backdrop.h"

#include "engine/core/scene.h"
#include "engine/gfx/blur.h"
#include "engine/ui/draw_context.h"
#include "engine/ui/frame_capture.h"

namespace tavlo::ui {

void BlurBackdrop::Capture() {
  image_.reset();
  const FrameCapture* capture = scene().Service<FrameCapture>();
  const gfx::ImageRGBA* frame = capture ? capture->LastFrame() : nullptr;
  if (!frame || frame->width <= 0 || frame->height <= 0) return;
  image_ = std::make_shared<const gfx::ImageRGBA>(gfx::BlurDown(*frame, shrink, radius));
}

void BlurBackdrop::Draw(DrawContext& ctx) {
  const gfx::RectF r = ctx.rect();
  // Without a frame to blur (the first frame, a test without a platform) only the dimming shows.
  // The blur stays small and is scaled while drawn: only the pixels a frame redraws pay.
  if (image_) ctx.Image(image_, r, color, 1.0f, /*opaque=*/true, /*smooth=*/true);
  if (dim.a > 0.0f) ctx.Box(r, 0.0f, gfx::Paint::Solid(dim));
}

}  // namespace tavlo::ui
