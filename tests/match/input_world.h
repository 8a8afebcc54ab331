#pragma once
// The headless match of MatchFixture put under a canvas with the toolkit's pointer
// routing, so tests tap and drag pieces with injected pointer events as a player would.
// The canvas maps one cell (100 units) to 16 world units and one unit to one pixel.
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/screen.h"
#include "match/flow/match_hooks.h"
#include "match/sides/move_input.h"
#include "match/pieces/skill_controller.h"
#include "match_fixture.h"

namespace tavlo::testing {

class CountingSounds : public PieceSounds {
 public:
  std::vector<std::string> played;
  void PlaySelect() override { played.emplace_back("select"); }
  void PlayStartMoving(bool) override { played.emplace_back("start"); }
  void PlayStopMoving() override { played.emplace_back("stop"); }
  void PlayDeath() override { played.emplace_back("die"); }
  void PlayOnSelectButCooldown() override { played.emplace_back("refuse"); }
  int Count(const std::string& what) const {
    int n = 0;
    for (const auto& p : played) n += p == what;
    return n;
  }
};

class InputWorld : public MatchFixture {
 public:
  ui::Screen screen{1000, 1600};
  ui::Canvas* canvas = nullptr;
  ui::EventSystem* events = nullptr;
  SkillController* skill = nullptr;

  InputWorld() {
    scene.SetService<ui::Screen>(&screen);
    {
      Scene::BuildBatch batch(scene);
      Node* root = scene.CreateNode("MainCanvas");
      root->tag = "MainCanvas";
      canvas = &root->AddComponent<ui::Canvas>();
      canvas->referenceSize = {1000, 1600};
      canvas->referenceUnitsPerCell = 100;
      events = &root->AddComponent<ui::EventSystem>();
      board->node().SetParent(root);
      for (BoardCell* c : board->BoardCells()) {
        c->node().rect.size = {100, 100};
        c->node().AddComponent<CellInput>();
      }
      skill = &scene.CreateNode("skill")->AddComponent<SkillController>();
    }
    RegisterGhostTemplate(scene);
  }

  // A piece that takes input as in the game: white pieces are selected by their side,
  // black pieces let taps through to their cell except during a skill's target choice.
  PieceBase* AddPiece(PieceType type, bool isWhite, int x, int y, bool hasMoved = false) {
    PieceBase* p = Add(type, isWhite, x, y, hasMoved);
    p->node().rect.size = {100, 100};
    p->node().AddComponent<PieceInput>();
    p->_sounds = &p->node().AddComponent<CountingSounds>();
    TestSide* side = isWhite ? white : black;
    if (!isWhite) p->DeActivatePiece(false);
    p->OnSelectPiece.Add([this, side](PieceBase* piece) {
      if (side->selectionMode) {
        if (SkillController* s = SkillController::Instance()) s->PieceSelected(piece);
        return;
      }
      for (PieceBase* other : side->AllPieces())
        if (other != piece && other->IsSelected()) other->UnSelect(false);
      piece->Select();
    });
    return p;
  }
  PieceBase* PlacePiece(PieceType type, bool isWhite, int x, int y, bool hasMoved = false) {
    PieceBase* p = AddPiece(type, isWhite, x, y, hasMoved);
    Settle();
    return p;
  }
  static CountingSounds& Sounds(PieceBase* p) { return *p->node().GetComponent<CountingSounds>(); }

  // The screen pixel of a cell's centre, moved by `offset` world units.
  Vec2 CellScreen(int x, int y, Vec2 offset = {}) const {
    return canvas->WorldToScreen(canvas->NodeWorldPosition(Cell(x, y)->node()) + offset);
  }
  void TapCell(int x, int y) {
    runner.Tap(CellScreen(x, y));
    runner.Step();
  }
  // Presses on the piece's cell, drags to `to` and holds there (no release).
  void DragAndHold(int fromX, int fromY, Vec2 to) {
    const Vec2 from = CellScreen(fromX, fromY);
    runner.PointerDown(from);
    runner.Step();
    for (int i = 1; i <= 6; ++i) {
      runner.PointerMove(from + (to - from) * (static_cast<float>(i) / 6.0f));
      runner.Step();
    }
  }
  void DragTo(int fromX, int fromY, Vec2 to) {
    DragAndHold(fromX, fromY, to);
    runner.PointerUp(to);
    runner.Step();
  }
  GhostDrag* Ghost(PieceBase* p) const {
    return p->Ghost() ? p->Ghost()->GetComponent<GhostDrag>() : nullptr;
  }
};

}  // namespace tavlo::testing
