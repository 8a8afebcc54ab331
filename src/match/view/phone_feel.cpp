/*
 * Turns events on the board into vibration and keeps the screen awake during play. Start records
 * the pieces already on the board, and each LateUpdate compares every piece under a cell with its
 * recorded destination and dying state. A difference may ask for a vibration, and the longest one
 * asked for in the frame is played, if the settings allow it. Records are updated during pauses
 * too, so nothing that happened then is reported when play resumes.
 */
#include "match/view/phone_feel.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/platform/device_services.h"
#include "engine/store/settings_store.h"
#include "match/flow/match_clock.h"
#include "match/pieces/piece_base.h"
#include "match/rules/board.h"
#include "match/rules/board_cell.h"
#include "match/sides/piece_owner.h"
#include "match/view/view_settings.h"

namespace tavlo {
namespace {

// A side moved by a person at this screen (not the computer, not a record).
bool PlayedHere(const PieceBase& p) {
  // A piece without an owner counts as not played here.
  const PieceOwner* owner = p.Owner();
  return owner && owner->Control() == SideControl::LocalInput;
}

}  // namespace

void PhoneFeel::Start() {
  // Pieces on the board before play are no news.
  if (const Board* b = board.Get())
    for (const BoardCell* cell : b->BoardCells())
      for (const auto& child : cell->node().children())
        if (PieceBase* p = child->GetComponent<PieceBase>())
          _watched.push_back(
              {p, p->IsMoving() && p->DestinationCell() ? &p->DestinationCell()->node() : nullptr,
               p->IsDying()});
}

bool PhoneFeel::HapticsOn() const {
  const SettingsStore* store = scene().Service<SettingsStore>();
  if (!store) return view_settings::kHapticsDefault != 0;
  if (store->GetInt(view_settings::kHaptics, view_settings::kHapticsDefault) == 0) return false;
  // Muted effects silence vibration only if the player also asked for that link. With the link
  // off, vibration goes on while the sound is muted.
  if (store->GetInt(view_settings::kHapticsOffWhenMuted, 0) != 0 &&
      store->GetInt("MuteSFX", 0) == 1)
    return false;
  return true;
}

void PhoneFeel::Vibrate(int ms) {
  if (DeviceServices* device = scene().Service<DeviceServices>())
    if (HapticsOn()) device->Vibrate(ms);
}

void PhoneFeel::KeepScreenOn(bool on) {
  // Calls the device only on a change, since LateUpdate asks for this every frame.
  if (on == _screenOn) return;
  _screenOn = on;
  if (DeviceServices* device = scene().Service<DeviceServices>()) device->KeepScreenOn(on);
}

void PhoneFeel::Destroyed() {
  // Releases the screen if this component goes away in the middle of play, when no later frame
  // could do it.
  KeepScreenOn(false);
}

void PhoneFeel::LateUpdate() {
  const MatchClock* clock = scene().FindObjectOfType<MatchClock>(true);
  // A missing clock counts as not in play, so the screen is released and no vibration is asked
  // for.
  const bool inPlay = clock && !clock->GamePaused();
  KeepScreenOn(inPlay);
  const Board* b = board.Get();
  if (!b) return;
  _watched.erase(std::remove_if(_watched.begin(), _watched.end(),
                                [](const Watched& w) { return !w.piece.Get(); }),
                 _watched.end());
  // The cells the player's kings stand on, to hear of enemies setting off for them.
  std::vector<const BoardCell*> kings;
  // Collected in a pass of its own, since the next loop may meet an attacker before it reaches the
  // king's cell.
  for (const BoardCell* cell : b->BoardCells())
    if (const PieceBase* p = cell->OccupyingPiece())
      if (p->Type() == PieceType::King && PlayedHere(*p)) kings.push_back(cell);
  int strongest = 0;
  for (const BoardCell* cell : b->BoardCells()) {
    for (const auto& child : cell->node().children()) {
      PieceBase* p = child->GetComponent<PieceBase>();
      if (!p) continue;
      auto it = std::find_if(_watched.begin(), _watched.end(),
                             [p](const Watched& w) { return w.piece.Get() == p; });
      if (it == _watched.end()) {
        // A piece that appears during play starts with no destination, so one already moving
        // counts as having just set off.
        _watched.push_back({p, nullptr, false});
        it = _watched.end() - 1;
      }
      const bool mine = PlayedHere(*p);
      if (p->IsDying() != it->dying) {
        // Stored before the test for play, so a loss during a pause is noted silently and not
        // reported later.
        it->dying = p->IsDying();
        if (it->dying && mine && inPlay) strongest = std::max(strongest, lossMs);
      }
      BoardCell* to = p->IsMoving() ? p->DestinationCell() : nullptr;
      Node* toNode = to ? &to->node() : nullptr;
      if (toNode == it->destination.Get()) continue;
      // Also stored before the filters below. Landing sets it to null, so a second trip to the
      // same cell counts as a new order.
      it->destination = toNode;
      if (!to || !inPlay || p->IsDying()) continue;
      if (mine) {
        // The longest wins, whatever order the pieces are met in: with 20 for an order and 60 for
        // a threatened king in one frame, the result is 60.
        strongest = std::max(strongest, orderMs);
      } else if (std::find(kings.begin(), kings.end(), to) != kings.end()) {
        strongest = std::max(strongest, kingAttackedMs);
      }
    }
  }
  // One buzz a frame, the one that matters most.
  if (strongest > 0) Vibrate(strongest);
}

}  // namespace tavlo
