// Compiled only into the test build of the page: the board as the browser tests see it.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/web_test_game_hook.h"
#include "match/flow/flow_controller.h"
#include "match/flow/in_game_intro.h"
#include "match/flow/in_game_objective_controller.h"
#include "match/pieces/piece_base.h"
#include "match/rules/board.h"
#include "match/rules/board_cell.h"
#include "match/view/xray_view.h"

namespace tavlo {
namespace {
Scene* gTestScene = nullptr;  // the page's one scene; only this test build keeps it here
const gfx::ImageRGBA* gTestFrame = nullptr;
}  // namespace

void SetTestGameScene(Scene* scene) {
  gTestScene = scene;
}

void SetTestFrame(const gfx::ImageRGBA* frame) {
  gTestFrame = frame;
}

}  // namespace tavlo

// Answers [[x, y, "LogicId", white, moving], ...] for every piece standing on a cell, or
// [] before the board exists, as a malloc'd text the caller frees.
extern "C" EMSCRIPTEN_KEEPALIVE char* tavlo_test_board() {
  std::string out = "[";
  if (tavlo::gTestScene) {
    if (auto* board = tavlo::gTestScene->FindObjectOfType<tavlo::Board>()) {
      bool first = true;
      for (tavlo::BoardCell* cell : board->BoardCells()) {
        const tavlo::PieceBase* p = cell ? cell->OccupyingPiece() : nullptr;
        if (!p) continue;
        out += (first ? "[" : ",[") + std::to_string(cell->x) + "," + std::to_string(cell->y) +
               ",\"" + p->LogicId() + "\"," + (p->IsWhite() ? "true" : "false") + "," +
               (p->IsMoving() ? "true" : "false") + "]";
        first = false;
      }
    }
  }
  out += "]";
  char* ptr = static_cast<char*>(std::malloc(out.size() + 1));
  std::memcpy(ptr, out.c_str(), out.size() + 1);
  return ptr;
}

// The game's last drawn frame: its RGBA pixels (null before the first), and its size in
// out[0], out[1].
extern "C" EMSCRIPTEN_KEEPALIVE const uint8_t* tavlo_test_frame(int* out) {
  const tavlo::gfx::ImageRGBA* f = tavlo::gTestFrame;
  out[0] = f ? f->width : 0;
  out[1] = f ? f->height : 0;
  return f && !f->rgba.empty() ? f->rgba.data() : nullptr;
}

// Answers [[x, y, seconds, enemyFirst, threatened], ...]: the timing x-ray shown now ([]
// when nothing is selected or it is switched off), as a malloc'd text the caller frees.
extern "C" EMSCRIPTEN_KEEPALIVE char* tavlo_test_xray() {
  std::string out = "[";
  if (tavlo::gTestScene)
    if (const auto* xray = tavlo::gTestScene->FindObjectOfType<tavlo::XRayView>()) {
      const tavlo::xray::Result& r = xray->Current();
      for (int i = 0; i < r.count; ++i) {
        const tavlo::xray::CellTiming& c = r.cells[static_cast<size_t>(i)];
        char cell[96];
        std::snprintf(cell, sizeof cell, "%s[%d,%d,%.3f,%s,%s]", i ? "," : "", c.x, c.y,
                      static_cast<double>(c.seconds), c.enemyFirst ? "true" : "false",
                      c.threatened ? "true" : "false");
        out += cell;
      }
    }
  out += "]";
  char* ptr = static_cast<char*>(std::malloc(out.size() + 1));
  std::memcpy(ptr, out.c_str(), out.size() + 1);
  return ptr;
}

// Hurries the match in play to a white win, as a player who wins every round would: a
// card shown is read, a round in play ends won, the outro is left. Answers 1 while there
// is a match to hurry, 0 otherwise (in the menus).
extern "C" EMSCRIPTEN_KEEPALIVE int tavlo_test_hurry_win() {
  if (!tavlo::gTestScene) return 0;
  auto* flow = tavlo::gTestScene->FindObjectOfType<tavlo::FlowController>();
  if (!flow) return 0;
  for (auto* card : tavlo::gTestScene->FindObjectsOfType<tavlo::InGameIntro>()) card->OnDismiss();
  if (auto* outro = tavlo::gTestScene->FindObjectOfType<tavlo::InGameObjectiveController>())
    if (outro->IsOutroWaiting()) outro->OnQuitOutro();
  if (flow->IsInit() && !flow->GamePaused()) flow->LocalEndGame(false, false);
  return 1;
}
