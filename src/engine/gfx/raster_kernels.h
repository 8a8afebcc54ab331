#pragma once
// The raster's inner loops as one table of functions per instruction set: blending a run
// of pixels, the coverage of a rounded box's edge pixels and of a radial fill's wedge,
// and the blur's passes. The scalar set is the reference: every other set paints the
// same bytes (the tests draw every golden picture with each set the processor has and
// compare), so which set runs changes the speed and nothing else.
//
// A renderer is given its set when it is made; by default the best one this processor
// runs, chosen once. TAVLO_KERNELS=scalar|sse2|avx2|simd128 in the environment picks
// another, for tests and measuring.
#include <cstdint>
#include <string_view>
#include <vector>

namespace tavlo::gfx {

enum class InstructionSet : uint8_t { Scalar, Sse2, Avx2, Simd128 };

// A rounded box for coverage: the centre, the half sizes less the corner radius, and the
// radius. A pixel's coverage comes from its centre's signed distance to the box.
struct BoxShape {
  float cx = 0, cy = 0, bx = 0, by = 0, r = 0;
};

// A radial fill's wedge along a row: the signed distances (plus half a pixel) to the
// wedge's start and end edges at the row's first pixel, and how much each grows per
// pixel. Inside both edges (`large`: either edge, for fills past half) is covered.
struct WedgeRow {
  float start = 0, startStep = 0, end = 0, endStep = 0;
  bool large = false;
};

struct RasterKernels {
  InstructionSet set = InstructionSet::Scalar;
  const char* name = "";
  // Source over destination on `n` premultiplied pixels: one colour or a row of pixels,
  // at full coverage or scaled by coverage bytes.
  void (*blendSolid)(uint32_t* dst, int n, uint32_t color) = nullptr;
  void (*blendSolidCoverage)(uint32_t* dst, int n, uint32_t color, const uint8_t* cov) = nullptr;
  void (*blendPixels)(uint32_t* dst, int n, const uint32_t* src) = nullptr;
  void (*blendPixelsCoverage)(uint32_t* dst, int n, const uint32_t* src,
                              const uint8_t* cov) = nullptr;
  // Coverage of pixels x0 .. x0 + n - 1 of row y by `box`.
  void (*boxCoverage)(uint8_t* out, int n, int x0, int y, const BoxShape& box) = nullptr;
  // out[i] = base[i] (255 when `base` is null) scaled by the wedge's coverage of pixel i.
  void (*wedgeCoverage)(uint8_t* out, int n, const uint8_t* base, const WedgeRow& wedge) = nullptr;
  // One box blur of `radius` down every column of a width x height image whose rows are
  // `stride` pixels apart, edges repeated, from `src` into `dst` (which must not overlap).
  void (*blurColumns)(const uint32_t* src, uint32_t* dst, int width, int height, int stride,
                      int radius) = nullptr;
  // out[i] = a[i] + (b[i] - a[i]) * weight / 256 on every channel (weight 0..256).
  void (*lerpPixels)(uint32_t* out, int n, const uint32_t* a, const uint32_t* b,
                     uint32_t weight) = nullptr;
  // Whether blendSolidCoverage goes through empty and full stretches of coverage about as
  // fast as blendSolid fills, so a mask's row is best blended in one call from its first
  // covered pixel to its last rather than run by run (one pixel at a time, each run's
  // call costs less than its empty or full pixels would).
  bool wholeMaskRows = false;
};

const RasterKernels& ScalarKernels();
// The set for `set`, or null when this build has none or this processor cannot run it.
const RasterKernels* KernelsFor(InstructionSet set);
// Every set this build has and this processor runs, the scalar one first.
std::vector<const RasterKernels*> SupportedKernels();
// The set named `name` ("scalar", "sse2", "avx2", "simd128") if supported, else null.
const RasterKernels* KernelsNamed(std::string_view name);
// The best supported set, or the one TAVLO_KERNELS names; chosen once. A name that is
// unknown or not supported here is reported on stderr and the best set used.
const RasterKernels& DefaultKernels();

}  // namespace tavlo::gfx
