// A frame of the match in play as a phone shows it, pieces travelling: building the draw
// list from the scene, rasterizing it whole, and redrawing only what changed since the
// frame before, at the page's frame sizes (a 3x phone under budgets of 1280 x 720 and of
// 960 x 540 pixels). The scene's step is left out.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/ui/canvas.h"
#include "match_in_play.h"

namespace tavlo {
namespace {

// The training match in play with eight pawns on their way up the board.
std::unique_ptr<HeadlessMatch> BusyMatch(benchmark::State& state) {
  std::unique_ptr<HeadlessMatch> m = TrainingInPlay(state);
  if (!m) return nullptr;
  for (int x = 0; x < 8; ++x) m->Order("Pawn" + std::to_string(x) + "white", x, 3);
  m->runner().Step();
  return m;
}

void BM_MatchDrawList(benchmark::State& state) {
  auto m = BusyMatch(state);
  if (!m) return;
  const BenchFrame frame(m->scene(), state);
  gfx::DrawList list;
  for (auto _ : state) {
    ui::BuildDrawList(m->scene(), list);
    benchmark::DoNotOptimize(list);
  }
}

void BM_MatchRaster(benchmark::State& state) {
  auto m = BusyMatch(state);
  if (!m) return;
  const BenchFrame frame(m->scene(), state);
  gfx::DrawList list;
  ui::BuildDrawList(m->scene(), list);
  gfx::FrameRenderer renderer;
  gfx::DrawList copy;
  for (auto _ : state) {
    copy = list;
    renderer.Invalidate();
    benchmark::DoNotOptimize(frame.Render(renderer, copy));
  }
}

// Two successive frames of the travelling pawns, drawn in turn: each draw redraws only
// the pixels of what changed between them.
void BM_MatchRasterWhatChanged(benchmark::State& state) {
  auto m = BusyMatch(state);
  if (!m) return;
  const BenchFrame frame(m->scene(), state);
  gfx::DrawList frames[2];
  ui::BuildDrawList(m->scene(), frames[0]);
  m->runner().Step();
  ui::BuildDrawList(m->scene(), frames[1]);
  gfx::FrameRenderer renderer;
  gfx::DrawList copy = frames[1];
  frame.Render(renderer, copy);
  int k = 0;
  for (auto _ : state) {
    copy = frames[k++ % 2];
    benchmark::DoNotOptimize(frame.Render(renderer, copy));
  }
  const gfx::PixelRegion& r = renderer.lastRegion();
  state.SetLabel(std::to_string(r.x1 - r.x0) + "x" + std::to_string(r.y1 - r.y0) + " redrawn");
}

BENCHMARK(BM_MatchDrawList)->Args({653, 1412})->Args({489, 1059})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchRaster)->Args({653, 1412})->Args({489, 1059})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchRasterWhatChanged)
    ->Args({653, 1412})
    ->Args({489, 1059})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavlo

BENCHMARK_MAIN();
