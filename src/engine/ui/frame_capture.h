#pragma once
// The frame last shown, as a scene service the platform provides: a popup's blur is made
// from it once, when the popup opens.
#include "engine/gfx/image.h"

namespace tavlo::ui {

class FrameCapture {
 public:
  virtual ~FrameCapture() = default;
  // The last frame drawn, or null before the first one.
  virtual const gfx::ImageRGBA* LastFrame() const = 0;
};

}  // namespace tavlo::ui
