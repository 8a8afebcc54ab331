#include "match/view/board_marks.h"

#include <algorithm>

#include "engine/core/frame_time.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/store/settings_store.h"
#include "engine/ui/draw_context.h"
#include "match/flow/match_clock.h"
#include "match/pieces/piece_base.h"
#include "match/rules/board.h"
#include "match/rules/board_cell.h"
#include "match/view/view_settings.h"

namespace tavlo {
namespace {

constexpr float kCell = 100.0f;

Vec2 CellCentre(const BoardCell& c) {
  return {c.node().localPosition.x, c.node().localPosition.y};
}

gfx::RectF CellRect(Vec2 centre, float inset) {
  const float h = kCell * 0.5f - inset;
  return {centre.x - h, centre.y - h, 2 * h, 2 * h};
}

}  // namespace

void BoardMarks::Start() {
  if (const SettingsStore* store = scene().Service<SettingsStore>())
    _still = store->GetInt(view_settings::kReducedMotion, 0) != 0;
}

float BoardMarks::TraceStrength(bool white) const {
  const Trace& t = _traces[white ? 0 : 1];
  if (!t.shown) return 0.0f;
  return _still ? 1.0f : 1.0f - std::clamp(t.age / traceSeconds, 0.0f, 1.0f);
}

void BoardMarks::LateUpdate() {
  const float dt = time().deltaTime;
  for (Trace& t : _traces) {
    t.age += dt;
    if (t.age > traceSeconds) t.shown = false;
  }
  const MatchClock* clock = scene().FindObjectOfType<MatchClock>(true);
  const bool paused = !clock || clock->GamePaused();
  // A new destination of a piece is an order given (or a stop on an intercepted enemy,
  // which the trace follows too: the piece ends there).
  _watched.erase(std::remove_if(_watched.begin(), _watched.end(),
                                [](const Watched& w) { return !w.piece.Get(); }),
                 _watched.end());
  for (PieceBase* p : scene().FindObjectsOfType<PieceBase>()) {
    auto it = std::find_if(_watched.begin(), _watched.end(),
                           [p](const Watched& w) { return w.piece.Get() == p; });
    if (it == _watched.end()) {
      _watched.push_back({p, nullptr});
      it = _watched.end() - 1;
    }
    BoardCell* to = p->IsMoving() ? p->DestinationCell() : nullptr;
    Node* toNode = to ? &to->node() : nullptr;
    if (toNode == it->destination.Get()) continue;
    const bool intercepted = it->destination.Get() != nullptr && toNode;
    it->destination = toNode;
    if (!to || paused || p->IsDying()) continue;  // set-up travel is no order
    Trace& t = _traces[p->IsWhite() ? 0 : 1];
    const BoardCell* from = p->StartingCell();
    // An interception keeps the order's origin: the trace runs from where it set out.
    if (!intercepted) {
      t.fromX = from ? from->x : to->x;
      t.fromY = from ? from->y : to->y;
    }
    t.toX = to->x;
    t.toY = to->y;
    t.age = 0.0f;
    t.shown = true;
  }
}

void BoardMarks::Draw(ui::DrawContext& ctx) {
  const Board* b = board.Get();
  if (!b) return;
  const float a = color.a;
  // Each side's last order: the cell it left outlined, the cell it went to filled.
  for (int side = 0; side < 2; ++side) {
    const Trace& t = _traces[static_cast<size_t>(side)];
    if (!t.shown) continue;
    const BoardCell* from = b->Cell(t.fromX, t.fromY);
    const BoardCell* to = b->Cell(t.toX, t.toY);
    if (!from || !to) continue;
    const float fade = TraceStrength(side == 0);
    const Color c = side == 0 ? whiteSide : blackSide;
    ctx.StrokeBox(CellRect(CellCentre(*from), 6), 8, 5, gfx::Paint::Solid(c), a * fade * 0.9f);
    ctx.Box(CellRect(CellCentre(*to), 4), 8, gfx::Paint::Solid(c), a * fade * 0.35f);
    ctx.Polyline({CellCentre(*from), CellCentre(*to)}, 5, gfx::Paint::Solid(c), a * fade * 0.5f);
  }
  // Travelling pieces: the way still ahead and the cell they hold until they land.
  for (const BoardCell* cell : b->BoardCells()) {
    for (const auto& child : cell->node().children()) {
      if (!child->activeSelf()) continue;
      const PieceBase* p = child->GetComponent<PieceBase>();
      if (!p || !p->IsMoving() || p->IsDying() || p->DestinationCell() != cell) continue;
      const Color c = p->IsWhite() ? whiteSide : blackSide;
      const Vec2 at = CellCentre(*cell) + Vec2{child->localPosition.x, child->localPosition.y};
      ctx.Polyline({at, CellCentre(*cell)}, 6, gfx::Paint::Solid(c), a * 0.45f);
      ctx.StrokeBox(CellRect(CellCentre(*cell), 10), 10, 4, gfx::Paint::Solid(c), a * 0.85f);
    }
  }
  // The selected piece's destinations: a dot on each empty lit cell, in the cell's tint
  // over a dark rim so it reads on light and dark cells alike.
  for (const BoardCell* cell : b->BoardCells()) {
    const Color tint = cell->Tint();
    if (tint.a <= 0.0f || cell->OccupyingPiece()) continue;
    const Vec2 c = CellCentre(*cell);
    ctx.Circle(c, 17, gfx::Paint::Solid({0.08f, 0.07f, 0.06f, 1}), a * 0.55f * tint.a);
    ctx.Circle(c, 13, gfx::Paint::Solid({tint.r, tint.g, tint.b, 1}), a * tint.a);
  }
}

}  // namespace tavlo
