#include "engine/gfx/frame_renderer.h"

#include <algorithm>
#include <utility>

#include "engine/gfx/pixel.h"

namespace tavlo::gfx {

bool FrameRenderer::Render(DrawList& list, int width, int height, Color clear) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (valid_ && frame_.width == width && frame_.height == height && clear == lastClear_ &&
      list == last_)
    return false;
  if (frame_.width != width || frame_.height != height) {
    frame_.width = width;
    frame_.height = height;
    frame_.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  }
  const uint32_t c = PackPremultiplied(clear);
  raster_.Execute(list, frame_, &c);
  std::swap(list, last_);
  lastClear_ = clear;
  valid_ = true;
  return true;
}

}  // namespace tavlo::gfx
