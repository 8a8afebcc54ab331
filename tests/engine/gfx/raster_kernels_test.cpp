// Each vector kernel set against the scalar reference (kernel_agreement.h): they must agree
// to the byte, kernel by kernel and on a drawn scene.
#include "engine/gfx/raster_kernels.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/gfx/kernel_agreement.h"

namespace tavlo::gfx {
namespace {

TEST(RasterKernels, TheChoiceIsASupportedSetAndNamesFindSets) {
  const auto sets = SupportedKernels();
  ASSERT_FALSE(sets.empty());
  EXPECT_EQ(sets.front(), &ScalarKernels());
  EXPECT_NE(std::find(sets.begin(), sets.end(), &DefaultKernels()), sets.end());
  for (const RasterKernels* k : sets) EXPECT_EQ(KernelsNamed(k->name), k);
  EXPECT_EQ(KernelsNamed("mmx"), nullptr);
#if defined(__x86_64__)
  EXPECT_NE(KernelsFor(InstructionSet::Sse2), nullptr);
#endif
}

TEST(RasterKernels, EveryVectorSetAgreesWithTheScalarSet) {
  for (const RasterKernels* k : SupportedKernels()) {
    if (k->set == InstructionSet::Scalar) continue;
    SCOPED_TRACE(k->name);
    EXPECT_EQ(agreement::Blending(*k), "");
    EXPECT_EQ(agreement::Coverage(*k), "");
    EXPECT_EQ(agreement::Blur(*k), "");
    EXPECT_EQ(agreement::Scene(*k), "");
  }
}

}  // namespace
}  // namespace tavlo::gfx
