#pragma once
// Backdrops for popups: a soft copy of the frame, made once when a popup opens and kept
// as an image. Shrinking first makes it cheap: a quarter-size blur costs a sixteenth.
#include "engine/gfx/image.h"

namespace tavlo::gfx {

// Averages `factor` x `factor` blocks, then runs `passes` box blurs of `radius` small
// pixels across and down (three passes look like a Gaussian).
ImageRGBA BlurDown(const ImageRGBA& frame, int factor, int radius, int passes = 3);

// Bilinear resize, for showing a small backdrop at full size without blocks.
ImageRGBA ResizeBilinear(const ImageRGBA& src, int width, int height);

// BlurDown then ResizeBilinear back to the frame's size: the image a popup shows.
ImageRGBA MakeBackdrop(const ImageRGBA& frame, int factor = 4, int radius = 4);

}  // namespace tavlo::gfx
