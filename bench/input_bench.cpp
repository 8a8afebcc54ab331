// One frame of the real game scene while the player drags a queen across an open board:
// the ghost re-snaps against the queen's highlighted cells every frame. Compared with a
// frame with no finger down.
#include <benchmark/benchmark.h>

#include <string>

#include "content/content_loader.h"
#include "engine/ui/canvas.h"
#include "match/rules/board.h"
#include "match/rules/board_cell.h"
#include "match/sides/move_input.h"
#include "scenes/headless_match.h"

namespace tavlo {
namespace {

std::shared_ptr<const Content> Shipped() {
  static std::shared_ptr<const Content> content =
      LoadContentDirectory(std::string(TAVLO_SOURCE_DIR) + "/assets/content").content;
  return content;
}

void BM_FrameWhileDragging(benchmark::State& state) {
  const bool dragging = state.range(0) != 0;
  auto opened = HeadlessMatch::Open(Shipped(), "training_open", 1);
  if (!opened || !(*opened)->WaitForPlay()) {
    state.SkipWithError("the training level did not start");
    return;
  }
  HeadlessMatch& m = **opened;
  // Open lines for the queen: the pawn in front of it steps up.
  m.Order("Pawn3white", 3, 3);
  m.StepSeconds(4.0);
  Board* board = m.scene().FindObjectOfType<Board>();
  const ui::Canvas* canvas = m.scene().FindNode("MainCanvas")->GetComponent<ui::Canvas>();
  auto at = [&](int x, int y) {
    return canvas->WorldToScreen(canvas->NodeWorldPosition(board->Cell(x, y)->node()));
  };
  if (dragging) {
    m.runner().PointerDown(at(3, 0));
    m.runner().Step();
    m.runner().PointerMove(at(3, 2));
    m.runner().Step();
    if (!m.scene().FindObjectOfType<GhostDrag>()) {
      state.SkipWithError("the drag made no ghost");
      return;
    }
  }
  int frame = 0;
  for (auto _ : state) {
    if (dragging) m.runner().PointerMove(at(3, 1 + frame % 2) + Vec2{3.0f, 2.0f});
    m.runner().Step();
    ++frame;
  }
  state.SetLabel(dragging ? "drag held" : "no finger");
}
BENCHMARK(BM_FrameWhileDragging)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavlo

BENCHMARK_MAIN();
