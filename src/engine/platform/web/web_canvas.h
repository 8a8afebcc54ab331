#pragma once
// The <canvas> the frame is shown on: its size in pixels (the safe area, capped to a pixel
// budget), and showing a finished frame.
#include "engine/gfx/image.h"

namespace tavlo::web {

class WebCanvas {
 public:
  // The size the frame must have now; it changes when the page is resized or turned.
  static void Size(int& width, int& height);
  // Shows the frame; one of a size the canvas no longer has is dropped. Only rows
  // [firstRow, endRow) are copied (endRow -1: to the bottom) when the canvas still shows
  // the frame before, in full otherwise.
  static void Present(const gfx::ImageRGBA& frame, int firstRow = 0, int endRow = -1);
};

}  // namespace tavlo::web
