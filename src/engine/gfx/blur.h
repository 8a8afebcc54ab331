#pragma once
// Backdrops for popups: a soft copy of the frame, made once when a popup opens and kept
// as an image. Shrinking first makes it cheap: a quarter-size blur costs a sixteenth, and
// the small image is drawn scaled up (DrawList::Image with `smooth`), never enlarged.
#include "engine/gfx/image.h"
#include "engine/gfx/raster_kernels.h"

namespace tavlo::gfx {

// Averages `factor` x `factor` blocks, then runs `passes` box blurs of `radius` small
// pixels across and down (three passes look like a Gaussian).
ImageRGBA BlurDown(const ImageRGBA& frame, int factor, int radius, int passes = 3,
                   const RasterKernels& kernels = DefaultKernels());

// Bilinear resize: the same pixels as drawing `src` smooth into a width x height box.
ImageRGBA ResizeBilinear(const ImageRGBA& src, int width, int height,
                         const RasterKernels& kernels = DefaultKernels());

// BlurDown then ResizeBilinear back to the frame's size.
ImageRGBA MakeBackdrop(const ImageRGBA& frame, int factor = 4, int radius = 4,
                       const RasterKernels& kernels = DefaultKernels());

}  // namespace tavlo::gfx
