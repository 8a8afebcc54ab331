/*
 * Starts each kind of tutorial step and decides when it is done. Begin finds or creates the
 * pieces, if the kind has any, and starts a routine that sets IsCompleted, the flag PlayStep waits
 * on. The waits for a move and for a created piece to be taken come from the base; the others are
 * written here.
 */
#include "tutorial/tutorial_steps.h"

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "match/pieces/piece_base.h"
#include "match/sides/piece_owner.h"

namespace tavlo {

void TutorialStepDialogWithDelay::Begin() {
  StartRoutine(Wait());
}

Routine TutorialStepDialogWithDelay::Wait() {
  float elapsed = 0.0f;
  // Cleared here, after the in clip, so a continue tapped while the panel was still coming in does
  // not count.
  skip = false;
  while (true) {
    // With a delay of 0.5 and frames of 0.2, elapsed goes 0.2, 0.4, 0.6 and the step ends on the
    // third frame; at -1 only skip ends it.
    if (skip || (_delay != -1.0f && elapsed >= _delay)) {
      IsCompleted = true;
      co_return;
    }
    co_await NextFrame{};
    elapsed += time().deltaTime;
  }
}

void TutorialStepSpawnAndMove::Begin() {
  _target = CreatePieceForPlayer(_x, _y, _pieceType, _pieceId, true);
  if (!_target) return MissingPiece(_pieceId);
  StartRoutine(WaitForMove());
}

void TutorialStepWaitForPieceToMove::Begin() {
  _target = FindPiece(_pieceId);
  if (!_target) return MissingPiece(_pieceId);
  StartRoutine(WaitForMove());
}

void TutorialStepSpawnAndWaitForCapture::Begin() {
  _target = CreatePieceForPlayer(_x, _y, _pieceType, _pieceId, false);
  if (!_target) return MissingPiece(_pieceId);
  StartRoutine(WaitUntilGone());
}

void TutorialStepWaitForCapture::Begin() {
  // A piece already gone has been captured: the step is done at once.
  _target = FindPiece(_pieceId);
  StartRoutine(Wait());
}

Routine TutorialStepWaitForCapture::Wait() {
  while (!IsGone(_target)) co_await NextFrame{};
  for (PieceBase* p : scene().FindObjectsOfType<PieceBase>(true))
    if (const PieceOwner* owner = p->Owner(); owner && owner->IsWhite()) p->ActivatePiece(true);
  IsCompleted = true;
}

void TutorialStepSpawnEnemyAndWaitSelection::Begin() {
  // Created before the search, so the piece to select may be one of these; a failed creation is
  // logged and the rest still go ahead.
  for (const TutorialSpawnParameters& s : _pieces)
    CreatePieceForPlayer(s.X(), s.Y(), s.PieceType(), s.PieceId(), false);
  _target = nullptr;
  for (PieceBase* p : scene().FindObjectsOfType<PieceBase>(true)) {
    if (!_target && p->LogicId() == _pieceToSelect && !IsGone(Handle<PieceBase>(p))) {
      p->ActivatePiece(true);
      _target = p;
    } else {
      const PieceOwner* owner = p->Owner();
      // Only the player's own pieces are greyed.
      DeactivateForStep(*p, owner && owner->IsWhite());
    }
  }
  if (!_target) return MissingPiece(_pieceToSelect);
  StartRoutine(Wait());
}

Routine TutorialStepSpawnEnemyAndWaitSelection::Wait() {
  while (!IsGone(_target) && !_target->IsSelected()) co_await NextFrame{};
  if (IsGone(_target)) log().Info(Describe() + ": the piece to select is gone; the step ends");
  IsCompleted = true;
}

}  // namespace tavlo
