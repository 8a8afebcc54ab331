/*
 * Turns board cells and interface nodes into screen points through the canvas and gives the runner
 * taps and drags there, each followed by one step. Canvas and board are looked up anew at each
 * use, and Ready must hold before a tap or drag, which use them unchecked.
 */
#pragma once
// Taps and drags as a finger gives them, through the match's canvas: on a board cell or
// on any node of the interface (a button).
#include "engine/core/node.h"
#include "engine/core/runner.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "match/rules/board.h"
#include "match/rules/board_cell.h"

namespace tavlo::testing {

class Finger {
 public:
  Finger(Scene& scene, Runner& runner) : scene_(scene), runner_(runner) {}

  bool Ready() { return Canvas() && Board(); }
  Vec2 AtNode(const Node& node) {
    return Canvas()->WorldToScreen(Canvas()->NodeWorldPosition(node));
  }
  // The offset is added in world units, before the conversion to the screen.
  Vec2 AtCell(int x, int y, Vec2 offset = {}) {
    ui::Canvas* c = Canvas();
    return c->WorldToScreen(c->NodeWorldPosition(Board()->Cell(x, y)->node()) + offset);
  }
  void TapCell(int x, int y) {
    runner_.Tap(AtCell(x, y));
    runner_.Step();
  }
  void DragCell(int x, int y, int toX, int toY, Vec2 offset = {}) {
    runner_.Drag(AtCell(x, y), AtCell(toX, toY, offset));
    runner_.Step();
  }
  void TapNode(const Node& node) {
    runner_.Tap(AtNode(node));
    runner_.Step();
  }
  // Unlike the taps, this copes with a missing board or cell and gives null.
  PieceBase* On(int x, int y) {
    tavlo::Board* b = Board();
    BoardCell* cell = b ? b->Cell(x, y) : nullptr;
    return cell ? cell->OccupyingPiece() : nullptr;
  }

 private:
  ui::Canvas* Canvas() {
    Node* root = scene_.FindNode("MainCanvas");
    return root ? root->GetComponent<ui::Canvas>() : nullptr;
  }
  tavlo::Board* Board() { return scene_.FindObjectOfType<tavlo::Board>(); }

  Scene& scene_;
  Runner& runner_;
};

}  // namespace tavlo::testing
