#pragma once
// Exact-area anti-aliased polygon coverage: each edge adds its signed area to the cells it
// crosses and a running sum per row turns that into coverage, so the cost is per edge and
// per covered pixel, never a test of every pixel against every edge.
#include <vector>

#include "engine/core/math.h"
#include "engine/gfx/image.h"

namespace tavlo::gfx {

struct PolygonMask {
  CoverageMask mask;
  int left = 0;  // where the mask's top-left pixel goes, in the contours' pixel space
  int top = 0;
};

// Closed contours in pixels; overlapping contours of the same winding unite, a contour of
// the other winding cuts a hole. Points farther out than `limit` pixels are refused (an
// empty mask) rather than allocating a huge buffer.
PolygonMask RasterizePolygon(const std::vector<std::vector<Vec2>>& contours, int limit = 8192);

// Grows a mask by `radius` pixels in every direction (a square max filter, done as two
// passes): an outline drawn beneath the mask it came from.
CoverageMask DilateMask(const CoverageMask& mask, int radius);

}  // namespace tavlo::gfx
