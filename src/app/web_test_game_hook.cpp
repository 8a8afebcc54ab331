// Compiled only into the test build of the page: the board as the browser tests see it.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/web_test_game_hook.h"
#include "match/rules/board.h"
#include "match/rules/board_cell.h"
#include "match/pieces/piece_base.h"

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
