/*
 * Applies a configured list of effects to a piece that lands on or passes over the trap.
 * OnPieceLand and OnPieceHover decide whether the trap reacts; ActivateTrap itself checks neither
 * the active flag nor the pause. It runs the effects in list order, counts the activation and
 * calls DeactivateTrap at the limit. Reset makes the trap active again with a count of 0.
 */
#include "match/pieces/trap.h"

#include <cmath>
#include <string>

#include "engine/core/scene.h"
#include "match/flow/match_clock.h"
#include "match/pieces/piece_base.h"

namespace tavlo {

bool Trap::MatchPaused() {
  MatchClock* clock = scene().FindObjectOfType<MatchClock>(true);
  // A scene without a clock counts as not paused.
  return clock && clock->GamePaused();
}

void Trap::Reset() {
  _isActive = true;
  if (Node* n = _trapActive.Get()) n->SetActive(true);
  if (Node* n = _trapInactive.Get()) n->SetActive(false);
  _activationCount = 0;
}

void Trap::Configure(const TrapTemplate& t) {
  _activateOnLand = t._activateOnLand;
  _activateOnHover = t._activateOnHover;
  _isBonus = t._isBonus;
  _maxActivation = t._maxActivation;
  _particleOnActivation = t._particleOnActivation;
  _activationAnimTriggerName = t._activationAnimTriggerName;
  _activations = t._activations;
  _vfxOnPieceAfterActivation = t._vfxOnPieceAfterActivation;
}

void Trap::OnPieceLand(PieceBase& piece) {
  if (_isActive && _activateOnLand && !MatchPaused()) ActivateTrap(piece);
}

void Trap::OnPieceHover(PieceBase& piece) {
  // Knights jump over the cell.
  if (_isActive && _activateOnHover && !MatchPaused() && piece.MoveType() != PieceType::Knight)
    ActivateTrap(piece);
}

void Trap::ActivateTrap(PieceBase& piece) {
  // A piece that is already dying triggers nothing and does not use up an activation.
  if (piece.IsDying()) return;
  if (!_particleOnActivation.empty() && scene().templates().Has(_particleOnActivation))
    scene().Instantiate(_particleOnActivation, &node());
  for (const TrapActivation& a : _activations) {
    // An earlier entry may have destroyed the piece, so the remaining ones are skipped. The
    // activation still counts.
    if (piece.IsDying()) break;
    switch (a.Type) {
      case TrapActivationType::DestroyPiece:
        piece.DestroyPiece();
        break;
      case TrapActivationType::ModifyCooldown:
        // The factor applies to the piece's current value, so repeats multiply: a cooldown of 8
        // with a Value of 0.5 becomes 4, then 2.
        piece.SetStats(piece.Speed(), piece.Cooldown() * a.Value);
        break;
      case TrapActivationType::ModifySpeed: {
        // A piece that cannot move any more would stall the match: such a factor is
        // refused.
        const float speed = piece.Speed() * a.Value;
        // Zero, negative and NaN speeds fail the first test, infinity the second.
        if (speed > 0.0f && std::isfinite(speed))
          piece.SetStats(speed, piece.Cooldown());
        else
          log().Warning("trap " + node().name + ": speed factor " + std::to_string(a.Value) +
                        " would make the speed of " + piece.LogicId() + " " +
                        std::to_string(speed) + "; not applied");
        break;
      }
      case TrapActivationType::PlayAnimation:
        piece.FireAnimationTrigger(a.ValueName);
        break;
    }
  }
  if (!_vfxOnPieceAfterActivation.empty() && scene().templates().Has(_vfxOnPieceAfterActivation)) {
    Node* root = piece.TempFXRoot();
    scene().Instantiate(_vfxOnPieceAfterActivation, root ? root : &piece.node());
  }
  _activationCount += 1;
  // With a limit of 2, the second activation brings the count to 2 and switches the trap off.
  if (_maxActivation > 0 && _activationCount >= _maxActivation) DeactivateTrap();
}

void Trap::DeactivateTrap() {
  _isActive = false;
  if (Node* n = _trapActive.Get()) n->SetActive(false);
  if (Node* n = _trapInactive.Get()) n->SetActive(true);
}

}  // namespace tavlo
