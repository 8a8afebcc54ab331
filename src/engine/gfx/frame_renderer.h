#pragma once
// Turns each frame's draw list into pixels, but only when it differs from the last one
// drawn: an unchanged screen costs one comparison and no raster or present, and a list
// whose commands changed in place (the same commands, some moved or recoloured) has only
// the pixels of those commands, before and after, drawn again.
#include "engine/gfx/draw_list.h"
#include "engine/gfx/image.h"
#include "engine/gfx/rasterizer.h"

namespace tavlo::gfx {

class FrameRenderer {
 public:
  explicit FrameRenderer(const RasterKernels& kernels = DefaultKernels()) : raster_(kernels) {}

  // Draws `list` over `clear` into a frame of the given size. Answers false, leaving the
  // frame as it was, when nothing changed. `list` is swapped with the previous list
  // (so the caller clears it and refills it next frame without new allocations).
  bool Render(DrawList& list, int width, int height, Color clear);
  // Forces the next Render to draw (the window was exposed or resized).
  void Invalidate() { valid_ = false; }
  const ImageRGBA& frame() const { return frame_; }
  // The pixels the last Render that drew changed (the whole frame after a full draw).
  const PixelRegion& lastRegion() const { return lastRegion_; }

 private:
  DrawList last_;
  bool valid_ = false;
  Color lastClear_;
  ImageRGBA frame_;
  PixelRegion lastRegion_;
  Rasterizer raster_;
};

}  // namespace tavlo::gfx
