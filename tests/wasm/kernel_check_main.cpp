// The WebAssembly build's raster kernels against its scalar ones, run under Node by the
// web tests (web/tests/kernels.test.mjs): the same cases as the native tests. Prints one
// line per vector set and exits 1 on the first disagreement.
#include <cstdio>

#include "engine/gfx/kernel_agreement.h"

int main() {
  using namespace tavlo::gfx;
  int vectorSets = 0;
  for (const RasterKernels* k : SupportedKernels()) {
    if (k->set == InstructionSet::Scalar) continue;
    ++vectorSets;
    for (const std::string& problem : {agreement::Blending(*k), agreement::Coverage(*k),
                                       agreement::Blur(*k), agreement::Scene(*k)})
      if (!problem.empty()) {
        std::printf("%s: %s\n", k->name, problem.c_str());
        return 1;
      }
    std::printf("%s agrees with scalar\n", k->name);
  }
  if (vectorSets == 0) {
    std::printf("no vector kernel set in this build\n");
    return 1;
  }
  std::printf("default kernels: %s\n", DefaultKernels().name);
  return 0;
}
