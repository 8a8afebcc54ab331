/*
 * Turns a click on a crown's button into an effect on pieces, then runs the button's cooldown.
 * SetPlayer supplies the crown; OnClick either fires on whole sides at once or puts sides into
 * selection mode, in which case PieceSelected finishes the job. Both paths end in ActivateSkill,
 * which starts the cooldown that Update counts down before enabling the button again. Only white's
 * button is held in instance_, so other buttons are found by searching the scene.
 */
#include "match/pieces/skill_controller.h"

#include "content/records.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "match/flow/match_clock.h"
#include "match/pieces/piece_base.h"
#include "match/sides/piece_owner.h"

namespace tavlo {

void SkillController::Created() {
  if (!_forWhite) {  // black's own, for a second player; white's stays the Instance
    SetInteractable(false);
    return;
  }
  if (instance_ && instance_ != this) {
    log().Warning("skill button: a second one was made; it removes itself");
    scene().Destroy(&node());
    return;
  }
  instance_ = this;
  SetInteractable(false);
}

void SkillController::Destroyed() {
  // Only the registered button clears the pointer, so removing a duplicate or black's button
  // leaves white's registered.
  if (instance_ == this) instance_ = nullptr;
}

SkillController* SkillController::For(Scene& scene, bool white) {
  for (SkillController* s : scene.FindObjectsOfType<SkillController>(true))
    if (s->_forWhite == white) return s;
  return nullptr;
}

SkillController* SkillController::Choosing(Scene& scene) {
  for (SkillController* s : scene.FindObjectsOfType<SkillController>(true))
    if (s->_choosingTarget) return s;
  return nullptr;
}

Skill SkillController::CurrentSkill() const {
  return _currentItem ? _currentItem->Skill : Skill::None;
}

const std::string& SkillController::IconSprite() const {
  static const std::string none;
  return _currentItem ? _currentItem->InGameIcon : none;
}

bool SkillController::Passive() const {
  return !_currentItem || _currentItem->TargetSelection == TargetSelection::Passive;
}

void SkillController::SetInteractable(bool on) {
  _interactable = on;
  if (ui::Button* b = _button.Get()) b->interactable = on;
}

void SkillController::SetPlayer(PieceOwner* player, const Item* crownItem) {
  _player = player;
  _currentItem = crownItem;
  // A running cooldown survives a change of crown: the button stays disabled until Update has
  // counted the old timer down.
  SetInteractable(!Passive() && _cooldownTimer <= 0.0f);
}

bool SkillController::Matches(const PieceOwner& side, TargetFaction faction) const {
  // Ally and enemy are meant from the side the button serves.
  const bool ally = side.IsWhite() == _forWhite;
  switch (faction) {
    case TargetFaction::All:
      return true;
    case TargetFaction::Ally:
      return ally;
    case TargetFaction::Ennemy:
      return !ally;
  }
  return false;
}

void SkillController::OnClick() {
  if (_cooldownTimer > 0.0f || !_currentItem) return;
  switch (_currentItem->TargetSelection) {
    case TargetSelection::EachPiece:
      for (PieceOwner* side : scene().FindObjectsOfType<PieceOwner>(true)) {
        if (!Matches(*side, _currentItem->TargetFaction)) continue;
        // ActivateSkill does not test the cooldown itself, which lets this loop reach every piece
        // although the first call already starts it. If no piece matches, no cooldown starts.
        for (PieceBase* p : side->AllPieces()) ActivateSkill(p);
      }
      break;
    case TargetSelection::OnePiece:
      SelectOne(_currentItem->TargetFaction);
      break;
    case TargetSelection::Passive:
      break;
  }
}

void SkillController::SelectOne(TargetFaction targetFaction) {
  PieceOwner* mine = _player.Get();
  _choosingTarget = true;
  for (PieceOwner* side : scene().FindObjectsOfType<PieceOwner>(true)) {
    // Here ally means the very side given to SetPlayer, whereas Matches compares colours.
    const bool enter = targetFaction == TargetFaction::All ||
                       (targetFaction == TargetFaction::Ally ? side == mine : side != mine);
    if (enter) side->StartSelectionMode();
  }
}

void SkillController::PieceSelected(PieceBase* piece) {
  if (_cooldownTimer > 0.0f || !piece) return;
  _choosingTarget = false;
  // Selection mode ends on all sides, not just those SelectOne put into it, and before the skill
  // acts on the piece.
  for (PieceOwner* side : scene().FindObjectsOfType<PieceOwner>(true)) side->StopSelectionMode();
  ActivateSkill(piece);
}

void SkillController::ActivateSkill(PieceBase* piece) {
  if (!piece || !_currentItem) return;
  log().Info("Activate skill on : " + piece->LogicId());
  switch (_currentItem->Skill) {
    case Skill::CancelCooldown:
      piece->CancelCooldown();
      break;
    case Skill::ForceCooldown:
      piece->CmdStartCooldown();
      break;
    default:
      break;
  }
  // Starts for any crown that gets here, including one whose skill has no case above.
  _cooldownTimer = _currentItem->Cooldown;
  SetInteractable(false);
}

bool SkillController::EvaluateCommanderSkill(const PieceBase& piece) const {
  // With a piece cooldown of 10 and a Value of 0.3, this is true while the piece's CooldownTimer()
  // is below 3.
  return _currentItem && _currentItem->Skill == Skill::Commander &&
         piece.CooldownTimer() < piece.Cooldown() * _currentItem->Value;
}

void SkillController::Update() {
  // Passive() is also true without a crown, so _currentItem is not null below.
  if (Passive()) return;
  if (_cooldownTimer > 0.0f) {
    const MatchClock* clock = scene().FindObjectOfType<MatchClock>(true);
    // Without a clock the time scale counts as 0, so the cooldown stands still.
    _cooldownTimer -= time().deltaTime * (clock ? clock->LogicTimeScale() : 0.0f);
    const float total = _currentItem->Cooldown;
    // With a Cooldown of 8 and 6 left, the fill is (8 - 6) / 8 = 0.25. It grows towards 1 and
    // drops back to 0 when the button is ready.
    _cooldownFill = total > 0.0f ? (total - _cooldownTimer) / total : 0.0f;
  }
  if (_cooldownTimer <= 0.0f && !_interactable) {
    SetInteractable(true);
    _cooldownFill = 0.0f;
  }
}

}  // namespace tavlo
