/*
 * Chooses which table of pixel loops runs on this machine. KernelsFor combines what was compiled
 * in with what the processor supports; SupportedKernels gathers its non-null answers, and both the
 * search by name and the default choice work from that list.
 */
#include "engine/gfx/raster_kernels.h"

#include <cstdio>
#include <cstdlib>

namespace tavlo::gfx {

// Each vector set lives in its own file, built with its own instruction-set flags.
#if defined(__x86_64__) || defined(__i386__)
const RasterKernels& Sse2Kernels();
const RasterKernels& Avx2Kernels();
#endif
#if defined(__wasm_simd128__)
const RasterKernels& Simd128Kernels();
#endif

const RasterKernels* KernelsFor(InstructionSet set) {
  switch (set) {
    case InstructionSet::Scalar:
      return &ScalarKernels();
#if defined(__x86_64__) || defined(__i386__)
    case InstructionSet::Sse2:
      // Every x86-64 processor has SSE2.
      return &Sse2Kernels();
    case InstructionSet::Avx2:
      // Fills in the processor data that the next check reads; needed when a static initialiser
      // gets here before the runtime has done it.
      __builtin_cpu_init();
      return __builtin_cpu_supports("avx2") ? &Avx2Kernels() : nullptr;
#endif
#if defined(__wasm_simd128__)
    case InstructionSet::Simd128:
      // The page is built with SIMD and refuses to load without it.
      return &Simd128Kernels();
#endif
    default:
      return nullptr;
  }
}

std::vector<const RasterKernels*> SupportedKernels() {
  std::vector<const RasterKernels*> out;
  // Keep this order from slowest to fastest: DefaultKernels takes the last entry as the best.
  // Scalar is present in each build, so the list is not empty.
  for (InstructionSet set : {InstructionSet::Scalar, InstructionSet::Sse2, InstructionSet::Avx2,
                             InstructionSet::Simd128})
    if (const RasterKernels* k = KernelsFor(set)) out.push_back(k);
  return out;
}

const RasterKernels* KernelsNamed(std::string_view name) {
  for (const RasterKernels* k : SupportedKernels())
    if (name == k->name) return k;
  return nullptr;
}

const RasterKernels& DefaultKernels() {
  // The environment is read on the first call, so later changes to the variable have no effect. An
  // empty value counts as unset.
  static const RasterKernels* const chosen = []() -> const RasterKernels* {
    const RasterKernels* best = SupportedKernels().back();
    const char* wanted = std::getenv("TAVLO_KERNELS");
    if (!wanted || !*wanted) return best;
    if (const RasterKernels* k = KernelsNamed(wanted)) return k;
    std::fprintf(stderr, "TAVLO_KERNELS=%s: no such kernel set on this processor; using %s\n",
                 wanted, best->name);
    return best;
  }();
  return *chosen;
}

}  // namespace tavlo::gfx
