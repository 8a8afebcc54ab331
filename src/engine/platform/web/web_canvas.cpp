/*
 * Passes the canvas size and finished frames between engine and page, checking the buffer size and
 * row range first.
 */
#include "engine/platform/web/web_canvas.h"

#include <algorithm>

#include "engine/platform/web/web_js.h"

namespace tavlo::web {

void WebCanvas::Size(int& width, int& height) {
  tavlo_web_frame_size(&width, &height);
}

void WebCanvas::Present(const gfx::ImageRGBA& frame, int firstRow, int endRow) {
  if (frame.rgba.size() !=
      static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height) * 4u)
    return;
  // Settled before firstRow, whose upper limit it is.
  if (endRow < 0 || endRow > frame.height) endRow = frame.height;
  firstRow = std::clamp(firstRow, 0, endRow);
  tavlo_web_present(frame.rgba.data(), frame.width, frame.height, firstRow, endRow);
}

}  // namespace tavlo::web
