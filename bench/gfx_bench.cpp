// The renderer on a busy 720 x 1280 screen (bench/busy_screen.h): a board, 32 pieces each
// with a cooldown ring, text, and a popup over a blurred backdrop. Measures one full frame
// (draw list from the scene, then raster) and one frame where nothing changed. The frame
// and popup benchmarks run once per raster kernel set (the scalar set is the baseline), in
// one run, so their ratios compare like with like.
#include <benchmark/benchmark.h>

#include <memory>

#include "busy_screen.h"
#include "engine/text/native_text_engine.h"

namespace tavlo {
namespace {

using bench::BusyScreen;

// Real shaped text when the fonts are installed, glyph-sized blocks otherwise.
text::TextEngine* Shaper() {
  static const std::unique_ptr<text::NativeTextEngine> shaper = [] {
    auto engine = text::NativeTextEngine::Create();
    return engine.ok() ? std::move(engine.value()) : nullptr;
  }();
  return shaper.get();
}

const gfx::RasterKernels* Kernels(benchmark::State& state, gfx::InstructionSet set) {
  const gfx::RasterKernels* k = gfx::KernelsFor(set);
  if (!k) state.SkipWithError("this processor has no such kernel set");
  return k;
}

void Busy(benchmark::State& state, bool popup, gfx::InstructionSet set, int width = 720,
          int height = 1280) {
  const gfx::RasterKernels* k = Kernels(state, set);
  if (!k) return;
  BusyScreen s(popup, *k, width, height, Shaper());
  int frame = 0;
  for (auto _ : state) {
    // Every frame the cooldowns move, so every frame is drawn.
    bench::TurnRings(s, frame++);
    benchmark::DoNotOptimize(s.BuildFrame());
  }
}

void BM_BusyFrameWithBlurredPopup(benchmark::State& state, gfx::InstructionSet set) {
  Busy(state, true, set);
}
void BM_BusyFrameBoardOnly(benchmark::State& state, gfx::InstructionSet set) {
  Busy(state, false, set);
}
void BM_BusyFrameBoardOnlyFullSize(benchmark::State& state, gfx::InstructionSet set) {
  Busy(state, false, set, 1440, 2560);
}

// Opening a popup: the backdrop blurred from the frame on screen, then the first frame
// with the popup drawn whole.
void BM_PopupOpen(benchmark::State& state, gfx::InstructionSet set, bool scaledWhileDrawn) {
  const gfx::RasterKernels* k = Kernels(state, set);
  if (!k) return;
  BusyScreen s(true, *k, 720, 1280, Shaper());
  for (auto _ : state) {
    s.Blur(scaledWhileDrawn);
    benchmark::DoNotOptimize(s.BuildFrame());
  }
}

void BM_UnchangedFrame(benchmark::State& state) {
  BusyScreen s(true, gfx::DefaultKernels(), 720, 1280, Shaper());
  s.BuildFrame();
  int drawn = 0;
  for (auto _ : state) drawn += s.BuildFrame() ? 1 : 0;
  if (drawn != 0) state.SkipWithError("an unchanged frame was drawn");
}

void BM_DrawListOnly(benchmark::State& state) {
  BusyScreen s(true, gfx::DefaultKernels(), 720, 1280, Shaper());
  for (auto _ : state) {
    ui::BuildDrawList(s.scene, s.list);
    benchmark::DoNotOptimize(s.list.size());
  }
}

void BM_BackdropQuarterSize(benchmark::State& state) {
  BusyScreen s(false, gfx::DefaultKernels(), 720, 1280, Shaper());
  s.BuildFrame();
  for (auto _ : state) benchmark::DoNotOptimize(gfx::MakeBackdrop(s.renderer.frame(), 4, 4));
}

using gfx::InstructionSet;
BENCHMARK_CAPTURE(BM_BusyFrameWithBlurredPopup, scalar, InstructionSet::Scalar)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BusyFrameWithBlurredPopup, sse2, InstructionSet::Sse2)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BusyFrameWithBlurredPopup, avx2, InstructionSet::Avx2)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BusyFrameBoardOnly, scalar, InstructionSet::Scalar)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BusyFrameBoardOnly, sse2, InstructionSet::Sse2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BusyFrameBoardOnly, avx2, InstructionSet::Avx2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BusyFrameBoardOnlyFullSize, scalar, InstructionSet::Scalar)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BusyFrameBoardOnlyFullSize, sse2, InstructionSet::Sse2)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BusyFrameBoardOnlyFullSize, avx2, InstructionSet::Avx2)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PopupOpen, scalar_enlarged, InstructionSet::Scalar, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PopupOpen, scalar, InstructionSet::Scalar, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PopupOpen, sse2, InstructionSet::Sse2, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PopupOpen, avx2, InstructionSet::Avx2, true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawListOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BackdropQuarterSize)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavlo

BENCHMARK_MAIN();
