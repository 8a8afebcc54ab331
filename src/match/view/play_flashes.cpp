/*
 * Compares each piece under the board's cells with what was recorded of it the frame before, and
 * turns the changes into short flashes. LateUpdate first ages and drops old flashes, then deals
 * with pieces that have vanished, then walks the cells and records each piece's new state. Draw
 * only reads the resulting list and works out each ring's size and fade from its age. Flashes are
 * created only while play is running or has stopped a moment ago.
 */
#include "match/view/play_flashes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/frame_time.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/store/settings_store.h"
#include "engine/ui/draw_context.h"
#include "match/flow/match_clock.h"
#include "match/pieces/piece_base.h"
#include "match/rules/board.h"
#include "match/rules/board_cell.h"
#include "match/view/side_looks.h"
#include "match/view/view_settings.h"

namespace tavlo {

void PlayFlashes::Start() {
  // Read once at the start; without a settings store the flashes stay on.
  if (const SettingsStore* store = scene().Service<SettingsStore>())
    _reduced = store->GetInt(view_settings::kReducedMotion, 0) != 0;
}

void PlayFlashes::LateUpdate() {
  const float dt = time().deltaTime;
  // Pieces come and go between rounds with no capture; the capture that ends a round
  // stops play in its own frame and still flashes.
  const MatchClock* clock = scene().FindObjectOfType<MatchClock>(true);
  // It starts at 1.0, above the 0.2 limit, so pieces that appear or vanish before the clock first
  // runs make no flash.
  _sincePlay = clock && !clock->GamePaused() ? 0.0f : _sincePlay + dt;
  const bool flashing = !_reduced && _sincePlay < 0.2f;
  for (Flash& f : _flashes) f.age += dt;
  _flashes.erase(std::remove_if(_flashes.begin(), _flashes.end(),
                                [this](const Flash& f) {
                                  return f.age > (f.capture ? captureSeconds : readySeconds);
                                }),
                 _flashes.end());
  // A piece gone without a dying frame seen (taken and removed at once) is a capture too.
  _watched.erase(std::remove_if(_watched.begin(), _watched.end(),
                                [this, flashing](const Watched& w) {
                                  if (w.piece.Get()) return false;
                                  if (!w.dying && flashing)
                                    _flashes.push_back({true, w.white, w.x, w.y, 0.0f});
                                  return true;
                                }),
                 _watched.end());
  const Board* b = board.Get();
  if (!b) return;
  for (const BoardCell* cell : b->BoardCells()) {
    for (const auto& child : cell->node().children()) {
      PieceBase* p = child->GetComponent<PieceBase>();
      if (!p) continue;
      auto it = std::find_if(_watched.begin(), _watched.end(),
                             [p](const Watched& w) { return w.piece.Get() == p; });
      // A piece seen for the first time only has its state recorded: there is nothing yet to
      // compare it with.
      if (it == _watched.end()) {
        _watched.push_back({p, p->IsDying(), p->IsCoolingDown(), p->IsWhite(), cell->x, cell->y});
        continue;
      }
      it->x = cell->x;
      it->y = cell->y;
      const bool dying = p->IsDying(), cooling = p->IsCoolingDown();
      if (flashing) {
        if (dying && !it->dying) _flashes.push_back({true, p->IsWhite(), cell->x, cell->y, 0.0f});
        if (!dying && it->cooling && !cooling)
          _flashes.push_back({false, p->IsWhite(), cell->x, cell->y, 0.0f});
      }
      // Stored even while nothing may flash, so a cooldown that ends in a pause is not reported
      // when play resumes.
      it->dying = dying;
      it->cooling = cooling;
    }
  }
}

void PlayFlashes::Draw(ui::DrawContext& ctx) {
  const Board* b = board.Get();
  if (!b) return;
  for (const Flash& f : _flashes) {
    const BoardCell* cell = b->Cell(f.x, f.y);
    if (!cell) continue;
    const Vec2 c{cell->node().localPosition.x, cell->node().localPosition.y};
    if (f.capture) {
      // A ring thrown out from the cell with sparks, fading as it grows.
      const float t = std::clamp(f.age / captureSeconds, 0.0f, 1.0f);
      const float fade = 1.0f - t;
      const gfx::Paint hot = gfx::Paint::Solid({1.0f, 0.85f, 0.45f, 1});
      // Halfway through, t is 0.5: the ring has radius 40 and width 5 at half strength.
      ctx.Ring(c, 20.0f + 40.0f * t, 8.0f * fade + 1.0f, hot, fade);
      for (int i = 0; i < 8; ++i) {
        // 0.785398 is an eighth of a turn in radians, so the eight sparks stand evenly round the
        // cell, tilted by 0.3.
        const float a = static_cast<float>(i) * 0.785398f + 0.3f;
        const Vec2 d{std::cos(a), std::sin(a)};
        ctx.Circle(c + d * (24.0f + 46.0f * t), 5.0f * fade + 1.0f, hot, fade);
      }
    } else {
      // Ready again: one soft ring opening around the piece.
      const float t = std::clamp(f.age / readySeconds, 0.0f, 1.0f);
      const Color side = f.white ? side_looks::kWhite : side_looks::kBlack;
      ctx.Ring(c, 44.0f + 14.0f * t, 6.0f, gfx::Paint::Solid(side), 1.0f - t);
    }
  }
}

}  // namespace tavlo
