/*
 * Runs one tutorial step from showing its panel to hiding it, and gives the step kinds shared ways
 * to find, create, restrict and wait on pieces. PlayStep calls Begin once the in clip is over,
 * then waits on IsCompleted; a Begin can store a piece in _target and start a routine that sets
 * the flag. A piece that is missing or gone sets it too, so the tutorial moves on.
 */
#include "tutorial/tutorial_step_base.h"

#include "content/records.h"
#include "engine/anim/animation.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "match/flow/flow_controller.h"
#include "match/pieces/piece_base.h"
#include "match/rules/board.h"
#include "match/rules/board_cell.h"
#include "match/sides/piece_set.h"
#include "match/sides/player.h"

namespace tavlo {

void DeactivateForStep(PieceBase& piece, bool modifyColor) {
  piece.DeActivatePiece(modifyColor);
  if (Node* ghost = piece.Ghost()) {
    piece.scene().Destroy(ghost);
    // Cleared too, so the piece does not keep pointing to the node just given up.
    piece.SetGhost(nullptr);
  }
  if (piece.IsSelected()) piece.UnSelect(false);
}

std::string TutorialStepBase::Describe() const {
  return "tutorial step " + std::to_string(index) + " (" + node().name + ")";
}

Routine TutorialStepBase::PlayStep() {
  node().SetActive(true);
  // Cleared before Begin, which may set it at once through MissingPiece; cleared later, that would
  // be lost and the wait below would not end.
  IsCompleted = false;
  if (Node* blur = _blurController.Get(); blur && _useBlur) blur->SetActive(true);
  if (Animation* anim = _anim.Get(); anim && !_animInName.empty() && anim->Play(_animInName))
    while (_anim && _anim->IsPlaying()) co_await NextFrame{};
  Begin();
  _waiting = true;
  while (!IsCompleted) co_await NextFrame{};
  _waiting = false;
  if (Animation* anim = _anim.Get(); anim && !_animOutName.empty() && anim->Play(_animOutName))
    while (_anim && _anim->IsPlaying()) co_await NextFrame{};
  if (Node* b = _blurController.Get(); b && _useBlur) b->SetActive(false);
  node().SetActive(false);
}

// Ends the step at once for a skip, without the out clip; it repeats the hiding from the end of
// PlayStep, whose routine the tutorial has stopped by then.
void TutorialStepBase::CompleteStep() {
  IsCompleted = true;
  _waiting = false;
  node().SetActive(false);
  if (Node* b = _blurController.Get(); b && _useBlur) b->SetActive(false);
}

void TutorialStepBase::MissingPiece(const std::string& id) {
  log().Error(Describe() + ": no piece '" + id + "' is on the board; the step ends");
  IsCompleted = true;
}

// Uses the same tests as IsGone, so a piece it returns is not at once taken as gone.
PieceBase* TutorialStepBase::FindPiece(const std::string& id) const {
  for (PieceBase* p : scene().FindObjectsOfType<PieceBase>(true))
    if (p->LogicId() == id && p->node().activeSelf() && !p->IsDying()) return p;
  return nullptr;
}

bool TutorialStepBase::IsGone(const Handle<PieceBase>& piece) {
  const PieceBase* p = piece.Get();
  return !p || p->IsDying() || !p->node().activeSelf();
}

void TutorialStepBase::OnlyThisPiece(PieceBase* piece) {
  for (PieceBase* p : scene().FindObjectsOfType<PieceBase>(true)) {
    if (p == piece)
      p->ActivatePiece(true);
    else
      DeactivateForStep(*p, true);
  }
}

Routine TutorialStepBase::WaitForMove() {
  OnlyThisPiece(_target.Get());
  // A piece's node sits under its cell, so a new parent means the move was made; the second wait
  // lets the piece come to rest.
  Node* start = _target ? _target->node().parent() : nullptr;
  while (!IsGone(_target) && _target->node().parent() == start) co_await NextFrame{};
  while (!IsGone(_target) && _target->IsMoving()) co_await NextFrame{};
  if (IsGone(_target)) log().Info(Describe() + ": the piece to move is gone; the step ends");
  IsCompleted = true;
}

Routine TutorialStepBase::WaitUntilGone() {
  while (!IsGone(_target)) co_await NextFrame{};
  IsCompleted = true;
}

PieceBase* TutorialStepBase::CreatePieceForPlayer(int x, int y, PieceType pieceType,
                                                  const std::string& logicID, bool forLocalPlayer) {
  Board* board = scene().FindObjectOfType<Board>(true);
  BoardCell* cell = board ? board->Cell(x, y) : nullptr;
  FlowController* flow = FlowController::Instance();
  Player* side = flow ? (forLocalPlayer ? flow->LocalPlayer() : flow->RemotePlayer()) : nullptr;
  PieceSet* set = side ? side->ActiveSet() : nullptr;
  // A set needs a side and a side needs the flow, so past this check cell, side and flow are all
  // non-null for the lines below.
  if (!cell || !set) {
    log().Error(Describe() + ": cannot create " + logicID + " on [" + std::to_string(x) + ", " +
                std::to_string(y) + "]: " + (!cell ? "no such cell" : "no side to own it"));
    return nullptr;
  }
  const std::string templateName = set->GetTemplateName(pieceType);
  Node* n = nullptr;
  PieceBase* piece = nullptr;
  {
    Scene::BuildBatch batch(scene());
    n = scene().Instantiate(templateName, &cell->node());
    piece = n ? n->GetComponentInChildren<PieceBase>(true) : nullptr;
    if (!piece) {
      log().Error(Describe() + ": the piece template \"" + templateName +
                  "\" is missing or has no piece; " + logicID + " not created");
      // Removes the half-made node, so a failed creation leaves nothing on the cell.
      if (n) scene().Destroy(n);
      return nullptr;
    }
    n->localPosition = {};
    n->localScale = {1, 1, 1};
    n->name = logicID;
    piece->SetLogicId(logicID);
    piece->SetOwner(side);
    if (const Skin* skin = forLocalPlayer ? flow->LocalPlayerSkin() : flow->RemotePlayerSkin())
      piece->SetSkin(skin);
  }
  side->AddPiece(piece);
  piece->SetHasMovedOnce(true);
  cell->SetOccupyingPiece(piece);
  return piece;
}

}  // namespace tavlo
