// The sse2 kernels: the vector kernels 16 bytes wide.
#define TAVLO_VECTOR_BYTES 16
#include "engine/gfx/raster_kernels_vector.inc"

namespace tavlo::gfx {

// The entries follow the field order of RasterKernels. The final true sets wholeMaskRows, which
// makes DrawSpanMask blend a solid-coloured mask row in a single call.
const RasterKernels& Sse2Kernels() {
  static constexpr RasterKernels kernels{InstructionSet::Sse2, "sse2",        BlendSolid,
                                         BlendSolidCoverage,   BlendPixels,   BlendPixelsCoverage,
                                         BoxCoverage,          WedgeCoverage, BlurColumns,
                                         LerpPixels,           true};
  return kernels;
}

}  // namespace tavlo::gfx
