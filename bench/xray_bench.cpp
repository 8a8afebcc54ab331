// The timing x-ray: the computation alone on the training level (the queen out in the
// open before the black pawns, every black piece checked), and a whole match
// frame with a piece selected and the x-ray shown: the scene's step, the draw list and
// the redraw of what changed, at a phone's frame size.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/ui/canvas.h"
#include "match/pieces/piece_base.h"
#include "match/rules/board.h"
#include "match/rules/board_cell.h"
#include "match/view/xray_view.h"
#include "match_in_play.h"
#include "scenes/headless_match.h"

namespace tavlo {
namespace {

// The training match in play, two pawns moved up, the queen out on g4 and selected.
std::unique_ptr<HeadlessMatch> SelectedQueen(benchmark::State& state) {
  std::unique_ptr<HeadlessMatch> m = TrainingInPlay(state, /*computerOpponent=*/false);
  if (!m) return nullptr;
  m->Order("Pawn3white", 3, 3);
  m->Order("Pawn4white", 4, 3);
  m->StepSeconds(2.5);
  m->Order("Queen0white", 6, 3);  // out in the open, facing the black pawns
  m->StepSeconds(4.0);
  PieceBase* queen = m->Piece("Queen0white");
  if (!queen) {
    state.SkipWithError("no white queen");
    return nullptr;
  }
  queen->OnSelectPiece.Invoke(queen);
  m->runner().Step();
  const XRayView* xray = m->scene().FindObjectOfType<XRayView>();
  if (!xray || xray->Current().count == 0) {
    state.SkipWithError("the x-ray shows nothing");
    return nullptr;
  }
  return m;
}

void BM_TimingXrayCompute(benchmark::State& state) {
  auto m = SelectedQueen(state);
  if (!m) return;
  const Board* board = m->scene().FindObjectOfType<Board>();
  PieceBase* queen = m->Piece("Queen0white");
  xray::Position pos;
  const int index = XRayView::Snapshot(*board, queen, pos);
  grid::CellList lit;
  for (const BoardCell* c : queen->PossibleMoves()) lit.Add(c->x, c->y);
  xray::Result result;
  for (auto _ : state) {
    xray::Compute(pos, index, lit, result);
    benchmark::DoNotOptimize(result);
  }
  state.SetLabel(std::to_string(result.count) + " cells, " + std::to_string(pos.count) + " pieces");
}

// The snapshot of the live board and the computation, as each frame does them.
void BM_TimingXraySnapshotAndCompute(benchmark::State& state) {
  auto m = SelectedQueen(state);
  if (!m) return;
  const Board* board = m->scene().FindObjectOfType<Board>();
  PieceBase* queen = m->Piece("Queen0white");
  xray::Position pos;
  xray::Result result;
  for (auto _ : state) {
    const int index = XRayView::Snapshot(*board, queen, pos);
    grid::CellList lit;
    for (const BoardCell* c : queen->PossibleMoves()) lit.Add(c->x, c->y);
    xray::Compute(pos, index, lit, result);
    benchmark::DoNotOptimize(result);
  }
}

void BM_MatchFrameWithXray(benchmark::State& state) {
  auto m = SelectedQueen(state);
  if (!m) return;
  const BenchFrame frame(m->scene(), state);
  gfx::DrawList list;
  gfx::FrameRenderer renderer;
  for (auto _ : state) {
    m->runner().Step();
    ui::BuildDrawList(m->scene(), list);
    benchmark::DoNotOptimize(frame.Render(renderer, list));
  }
}

BENCHMARK(BM_TimingXrayCompute)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TimingXraySnapshotAndCompute)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchFrameWithXray)
    ->Args({489, 1059})
    ->Args({653, 1412})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavlo

BENCHMARK_MAIN();
