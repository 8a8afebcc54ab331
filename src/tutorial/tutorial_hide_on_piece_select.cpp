/*
 * Looks for the playing piece the hint belongs to, on each frame until it is found, then keeps the
 * hint above it until a selection switches the hint's node off.
 */
#include "tutorial/tutorial_hide_on_piece_select.h"

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "match/pieces/piece_base.h"

namespace tavlo {

void TutorialHideOnPieceSelect::Update() {
  if (Node* visual = _visual.Get()) visual->SetActive(_piece.Get() != nullptr);
  if (_piece) return;
  for (PieceBase* p : scene().FindObjectsOfType<PieceBase>(true)) {
    if (p->LogicId() != _pieceId || !p->node().activeSelf() || p->IsDying()) continue;
    _piece = p;
    // Owned by this hint: a destroyed hint is never called.
    p->OnSelectPiece.Add(*this, [this](PieceBase*) { node().SetActive(false); });
    // The piece may already be selected when it is found; its select event has then passed and
    // would not hide the hint.
    if (p->IsSelected()) node().SetActive(false);
    LateUpdate();
    if (Node* visual = _visual.Get()) visual->SetActive(true);
    return;
  }
}

void TutorialHideOnPieceSelect::LateUpdate() {
  if (PieceBase* p = _piece.Get()) node().SetWorldPosition(p->node().WorldPosition() + _offset);
}

}  // namespace tavlo
