/*
 * Each frame, finds the selected white piece, takes a snapshot of the board and has xray::Compute
 * work out the timing of the cells the piece may go to. LateUpdate keeps the outcome in _result
 * and writes the times on a fixed pool of labels made in Start; Draw then paints the backing
 * strips and warning marks from the same _result. With no selected piece the result is emptied and
 * the labels are hidden, so Draw has nothing to paint. Snapshot uses no state of the view and can
 * be called on its own.
 */
#include "match/view/xray_view.h"

#include <cmath>
#include <cstdio>

#include "content/localize.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/store/settings_store.h"
#include "engine/ui/draw_context.h"
#include "engine/ui/text.h"
#include "match/flow/match_clock.h"
#include "match/pieces/piece_base.h"
#include "match/rules/board.h"
#include "match/rules/board_cell.h"
#include "match/view/view_settings.h"

namespace tavlo {
namespace {

// Scene units between neighbouring cells; speeds and the offsets of moving pieces use the same
// units, so distance over speed gives seconds.
constexpr float kCell = 100.0f;
constexpr Color kLabelInk{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kFirstInk{1.0f, 0.42f, 0.30f, 1.0f};
constexpr Color kThreatInk{1.0f, 0.84f, 0.25f, 1.0f};

Vec2 CentreOf(const Board& b, int x, int y) {
  const BoardCell* c = b.Cell(x, y);
  return c ? Vec2{c->node().localPosition.x, c->node().localPosition.y} : Vec2{};
}

BoardCell* CellUnder(const PieceBase& p) {
  Node* parent = p.node().parent();
  return parent ? parent->GetComponent<BoardCell>() : nullptr;
}

}  // namespace

int XRayView::Snapshot(const Board& board, const PieceBase* selected, xray::Position& out) {
  out = {};
  out.columns = board.XCellCount();
  out.rows = board.YCellCount();
  out.cellUnits = kCell;
  int index = -1;
  for (const BoardCell* cell : board.BoardCells()) {
    if (cell->x < 0 || cell->y < 0 || cell->x >= out.columns || cell->y >= out.rows) continue;
    const size_t at = static_cast<size_t>(cell->y * out.columns + cell->x);
    if (at >= out.reserved.size()) continue;
    out.reserved[at] = cell->IsTargeted() ? 1 : 0;
    out.hoverTrap[at] = Board::CellHasHoverTrap(cell) ? 1 : 0;
    for (const auto& child : cell->node().children()) {
      if (!child->activeSelf()) continue;
      const PieceBase* p = child->GetComponent<PieceBase>();
      // Dying pieces and those not live neither block a cell nor threaten one here. If the
      // selected piece is among them the answer stays -1, for which Compute gives an empty result.
      if (!p || !p->IsLive() || p->IsDying()) continue;
      xray::PieceState s;
      s.x = cell->x;
      s.y = cell->y;
      s.white = p->IsWhite();
      s.moveType = p->MoveType();
      s.hasMovedOnce = p->HasMovedOnce();
      s.speed = p->Speed();
      s.cooldown = p->Cooldown();
      s.travelling = p->IsMoving();
      if (s.travelling) {
        // The way left is the piece's offset from its destination cell, covered at its
        // speed; then it rests.
        const Vec3 off = child->localPosition;
        // A piece 150 units short of its cell, at speed 300 with a cooldown of 1, is ready in 0.5
        // + 1 = 1.5 seconds.
        const float left = std::sqrt(off.x * off.x + off.y * off.y);
        s.readyIn = (s.speed > 0.0f ? left / s.speed : 0.0f) + s.cooldown;
      } else {
        s.readyIn = std::max(0.0f, p->CooldownTimer());
      }
      // Taken before Add, so it is the slot the piece is about to fill. If the table is already
      // full, Add drops the piece and the index equals count, which Compute turns away.
      if (p == selected) index = out.count;
      out.Add(s);
    }
  }
  return index;
}

void XRayView::Start() {
  if (const SettingsStore* store = scene().Service<SettingsStore>())
    _enabled = store->GetInt(view_settings::kTimingXray, view_settings::kTimingXrayDefault) != 0;
  const std::string pattern = Localize("txt_match_seconds");
  // A text without the placeholder is turned down: LateUpdate replaces what it finds at {0}, and
  // std::string::replace would throw if it were not there.
  if (pattern.find("{0}") != std::string::npos) _pattern = pattern;
  for (int i = 0; i < kLabels; ++i) {
    Node* n = node().AddChild("Time");
    n->rect.size = {96, 30};
    auto& t = n->AddComponent<ui::Text>();
    t.style.size = labelSize;
    t.style.shrinkToFit = true;
    t.color = kLabelInk;
    n->SetActive(false);
    _labels[static_cast<size_t>(i)] = &t;
  }
}

void XRayView::HideLabels(int from) {
  for (int i = from; i < kLabels; ++i) {
    auto& cell = _labelCell[static_cast<size_t>(i)];
    // An empty key marks a label that is already hidden, so a repeated call touches no nodes.
    if (cell.empty()) continue;
    cell.clear();
    if (ui::Text* t = _labels[static_cast<size_t>(i)].Get()) t->node().SetActive(false);
  }
}

std::string XRayView::LabelAt(int x, int y) const {
  const std::string key = std::to_string(x) + "," + std::to_string(y);
  for (int i = 0; i < kLabels; ++i)
    if (_labelCell[static_cast<size_t>(i)] == key)
      if (const ui::Text* t = _labels[static_cast<size_t>(i)].Get()) return t->text;
  return {};
}

void XRayView::LateUpdate() {
  _result.count = 0;
  const Board* b = board.Get();
  const PieceBase* selected = nullptr;
  // The parent test drops a piece that a cell counts as its occupant while its node hangs
  // elsewhere; Snapshot places pieces by their parent cell, and both must agree.
  if (_enabled && b)
    for (const BoardCell* cell : b->BoardCells())
      if (const PieceBase* p = cell->OccupyingPiece())
        if (p->IsWhite() && p->IsSelected() && !p->IsMoving() && CellUnder(*p) == cell) {
          selected = p;
          break;
        }
  if (!selected) {
    HideLabels(0);
    return;
  }
  const int index = Snapshot(*b, selected, _position);
  grid::CellList lit;
  for (const BoardCell* c : selected->PossibleMoves()) lit.Add(c->x, c->y);
  xray::Compute(_position, index, lit, _result);
  // The label tells the player's seconds: slow practice stretches the match clock.
  const MatchClock* clock = scene().FindObjectOfType<MatchClock>(true);
  const float scale = clock ? clock->LogicTimeScale() : 1.0f;
  // At a scale of 0.5, 0.8 seconds of the match clock are shown as 1.6. A scale of zero cannot be
  // divided by, so the time is then left as it is.
  const float toPlayer = scale > 0.0f ? 1.0f / scale : 1.0f;
  const int shown = std::min(_result.count, kLabels);
  for (int i = 0; i < shown; ++i) {
    const xray::CellTiming& c = _result.cells[static_cast<size_t>(i)];
    ui::Text* t = _labels[static_cast<size_t>(i)].Get();
    if (!t) continue;
    char number[16];
    std::snprintf(number, sizeof number, "%.1f", static_cast<double>(c.seconds * toPlayer));
    std::string text = _pattern;
    text.replace(text.find("{0}"), 3, number);
    if (t->text != text) t->text = text;
    t->color = c.enemyFirst ? kFirstInk : c.threatened ? kThreatInk : kLabelInk;
    const Vec2 at = CentreOf(*b, c.x, c.y);
    // This is the middle of the backing strip in Draw, which runs from -44 to -16.
    t->node().localPosition = {at.x, at.y - 30.0f, 0};
    _labelCell[static_cast<size_t>(i)] = std::to_string(c.x) + "," + std::to_string(c.y);
    if (!t->node().activeSelf()) t->node().SetActive(true);
  }
  HideLabels(shown);
}

void XRayView::Draw(ui::DrawContext& ctx) {
  const Board* b = board.Get();
  // Turning the view off stops the painting at once, while the labels go at the next LateUpdate.
  if (!b || !_enabled) return;
  const gfx::Paint dark = gfx::Paint::Solid({0.05f, 0.05f, 0.07f, 1});
  for (int i = 0; i < _result.count; ++i) {
    const xray::CellTiming& c = _result.cells[static_cast<size_t>(i)];
    const Vec2 centre = CentreOf(*b, c.x, c.y);
    // A backing strip so the time reads on light and dark cells and over pieces.
    ctx.Box({centre.x - 40, centre.y - 44, 80, 28}, 10, dark, 0.6f);
    const Vec2 mark = centre + Vec2{32, 32};
    if (c.enemyFirst) {
      // A cross: an enemy gets there first. Shape, not only colour, tells it apart.
      ctx.Circle(mark, 15, dark, 0.75f);
      ctx.Polyline({mark + Vec2{-8, -8}, mark + Vec2{8, 8}}, 5, gfx::Paint::Solid(kFirstInk));
      ctx.Polyline({mark + Vec2{-8, 8}, mark + Vec2{8, -8}}, 5, gfx::Paint::Solid(kFirstInk));
    } else if (c.threatened) {
      // A warning triangle: it could be taken there while it rests.
      ctx.Polygon({{mark + Vec2{0, 14}, mark + Vec2{14, -11}, mark + Vec2{-14, -11}}}, dark, 0.8f);
      ctx.Polygon({{mark + Vec2{0, 9}, mark + Vec2{9, -7}, mark + Vec2{-9, -7}}},
                  gfx::Paint::Solid(kThreatInk));
    }
  }
}

}  // namespace tavlo
