// The avx2 kernels: the vector kernels 32 bytes wide.
#define TAVLO_VECTOR_BYTES 32
#include "engine/gfx/raster_kernels_vector.inc"

namespace tavlo::gfx {

// Call this only on a processor with AVX2; KernelsFor checks that first. The table is filled by
// position, so its order must follow the fields of RasterKernels.
const RasterKernels& Avx2Kernels() {
  static constexpr RasterKernels kernels{InstructionSet::Avx2, "avx2",        BlendSolid,
                                         BlendSolidCoverage,   BlendPixels,   BlendPixelsCoverage,
                                         BoxCoverage,          WedgeCoverage, BlurColumns,
                                         LerpPixels,           true};
  return kernels;
}

}  // namespace tavlo::gfx
