// A frame of the match in play as a phone shows it, pieces travelling: building the draw
// list from the scene, rasterizing it whole, and redrawing only what changed since the
// frame before, at the page's frame sizes (a 3x phone under budgets of 1280 x 720 and of
// 960 x 540 pixels). The scene's step is left out.
#include <benchmark/benchmark.h>

#include <string>

#include "content/content_loader.h"
#include "engine/gfx/draw_list.h"
#include "engine/gfx/frame_renderer.h"
#include "engine/platform/frame_presenter.h"
#include "engine/ui/canvas.h"
#include "scenes/headless_match.h"

namespace tavlo {
namespace {

std::shared_ptr<const Content> Shipped() {
  static std::shared_ptr<const Content> content =
      LoadContentDirectory(std::string(TAVLO_SOURCE_DIR) + "/assets/content").content;
  return content;
}

// The training match in play with eight pawns on their way up the board.
std::unique_ptr<HeadlessMatch> BusyMatch(benchmark::State& state) {
  auto opened = HeadlessMatch::Open(Shipped(), "training_open", 1);
  if (!opened || !(*opened)->WaitForPlay()) {
    state.SkipWithError("the training level did not start");
    return nullptr;
  }
  std::unique_ptr<HeadlessMatch> m = std::move(opened.value());
  for (int x = 0; x < 8; ++x) m->Order("Pawn" + std::to_string(x) + "white", x, 3);
  m->runner().Step();
  return m;
}

void BM_MatchDrawList(benchmark::State& state) {
  auto m = BusyMatch(state);
  if (!m) return;
  platform::FramePresenter presenter(m->scene());
  presenter.screen() = {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
  gfx::DrawList list;
  for (auto _ : state) {
    ui::BuildDrawList(m->scene(), list);
    benchmark::DoNotOptimize(list);
  }
}

void BM_MatchRaster(benchmark::State& state) {
  auto m = BusyMatch(state);
  if (!m) return;
  platform::FramePresenter presenter(m->scene());
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  presenter.screen() = {w, h};
  gfx::DrawList list;
  ui::BuildDrawList(m->scene(), list);
  gfx::FrameRenderer renderer;
  gfx::DrawList copy;
  for (auto _ : state) {
    copy = list;
    renderer.Invalidate();
    benchmark::DoNotOptimize(renderer.Render(copy, w, h, Color{0.08f, 0.09f, 0.11f, 1.0f}));
  }
}

// Two successive frames of the travelling pawns, drawn in turn: each draw redraws only
// the pixels of what changed between them.
void BM_MatchRasterWhatChanged(benchmark::State& state) {
  auto m = BusyMatch(state);
  if (!m) return;
  platform::FramePresenter presenter(m->scene());
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  presenter.screen() = {w, h};
  gfx::DrawList frames[2];
  ui::BuildDrawList(m->scene(), frames[0]);
  m->runner().Step();
  ui::BuildDrawList(m->scene(), frames[1]);
  gfx::FrameRenderer renderer;
  gfx::DrawList copy = frames[1];
  renderer.Render(copy, w, h, Color{0.08f, 0.09f, 0.11f, 1.0f});
  int k = 0;
  for (auto _ : state) {
    copy = frames[k++ % 2];
    benchmark::DoNotOptimize(renderer.Render(copy, w, h, Color{0.08f, 0.09f, 0.11f, 1.0f}));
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
