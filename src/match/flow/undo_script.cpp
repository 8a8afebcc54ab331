#include "match/flow/undo_script.h"

#include "content/records.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "match/flow/advert_service.h"
#include "match/flow/flow_controller.h"
#include "match/flow/game_parameter.h"
#include "match/pieces/piece_base.h"
#include "match/rules/board.h"
#include "match/rules/board_cell.h"
#include "match/sides/piece_set.h"
#include "match/sides/player.h"

namespace tavlo {

void UndoScript::Created() {
  if (!instance_) instance_ = this;
  _isUndoDone = false;
  _parameter = scene().FindObjectOfType<GameParameter>(true);
}

void UndoScript::Destroyed() {
  if (instance_ == this) instance_ = nullptr;
}

std::vector<UndoScript*> UndoScript::All(Scene& scene) {
  return scene.FindObjectsOfType<UndoScript>(true);
}

bool UndoScript::Ready() const {
  if (!initilaized || _isUndoDone) return false;
  // Orders and arrivals while the match is paused are set-up, not play: the placement
  // of a round must not become something to take back.
  const FlowController* flow = FlowController::Instance();
  return !(flow && flow->GamePaused());
}

void UndoScript::EnableUndoBtn() {
  const GameParameter* p = _parameter.Get();
  const bool tutorial = p && p->LevelData && p->LevelData->objective == GameObjective::Tutorial;
  if (!tutorial && Ready() && undoBtn) undoBtn->SetActive(true);
}

void UndoScript::HideButton() {
  if (undoBtn) undoBtn->SetActive(false);
}

void UndoScript::DropRecord() {
  _undos = UndoData{};
  _hasRecord = !_isUndoDone;
  _origins.clear();
}

void UndoScript::LateUpdate() {
  for (auto it = _origins.begin(); it != _origins.end();)
    if (!it->second.first || !it->second.first->IsMoving())
      it = _origins.erase(it);
    else
      ++it;
  if (!Ready()) return;
  FlowController* flow = FlowController::Instance();
  if (!flow) return;
  for (Player* side : {flow->LocalPlayer(), flow->RemotePlayer()}) {
    PieceSet* set = side ? side->ActiveSet() : nullptr;
    if (!set) continue;
    for (PieceBase* p : set->AllPieces()) {
      if (!p->IsMoving() || _origins.count(p)) continue;
      _origins[p] = {p, p->StartingCell()};
    }
  }
}

BoardCell* UndoScript::MoveOrigin(PieceBase& piece) const {
  auto it = _origins.find(&piece);
  if (it != _origins.end() && it->second.first.Get() == &piece && it->second.second)
    return it->second.second.Get();
  return piece.StartingCell();
}

void UndoScript::RemoveForGood(PieceBase* ownPiece) {
  if (!ownPiece) return;
  if (auto* owner = dynamic_cast<Player*>(ownPiece->Owner())) owner->RemovePieceSingal(ownPiece);
}

void UndoScript::OnPieceArrival(PieceBase& piece) {
  BoardCell* const origin = MoveOrigin(piece);
  // The move is over; a new order of this piece in the same frame starts a new origin.
  _origins.erase(&piece);
  if (!Ready()) return;
  BoardCell* destination = piece.DestinationCell();
  const bool own = piece.IsWhite() == _forWhite;
  if (own || (!destination && _forWhite)) {
    _undos.isDead = false;
    if (_undos._pieceBaseAI) RemoveForGood(_undos._pieceBase.Get());
    Node* parent = piece.node().parent();
    BoardCell* cell = parent ? parent->GetComponent<BoardCell>() : nullptr;
    _undos = UndoData{false, &piece, cell, nullptr, nullptr, origin};
    _hasRecord = true;
    return;
  }
  if (!destination) return;
  PieceBase* occupant = destination->OccupyingPiece();
  if (!occupant || occupant->IsWhite() != _forWhite) return;
  if (_undos._pieceBase && _undos.isDead && _undos._pieceBaseAI) {
    const PieceOwner* o = _undos._pieceBase->Owner();
    log().Info(std::string(o && o->IsWhite() ? "True" : "False") + " is human owner");
    RemoveForGood(_undos._pieceBase.Get());
  }
  _undos = UndoData{true, occupant, destination, &piece, origin, nullptr};
  _hasRecord = true;
}

void UndoScript::UndoOnClick() {
  if (_isUndoDone) return;
  if (_rewardListener == 0 || !_reward.Contains(_rewardListener))
    _rewardListener = _reward.Add(*this, [this] { Reward(); });
  AdvertService* adverts = AdvertService::In(scene());
  if (!adverts) {
    _reward.Invoke();  // no adverts in this scene: nothing to watch first
    return;
  }
  // The reward may come after this scene is gone; it then finds no undo to perform.
  adverts->ShowRewardedVideo(AdvertReason::Undo, [self = Handle<UndoScript>(this)] {
    if (UndoScript* undo = self.Get()) undo->_reward.Invoke();
  });
}

void UndoScript::DestroyOtherHiddenPieces(const PieceBase* keep) {
  for (PieceBase* p : scene().FindObjectsOfType<PieceBase>(true)) {
    if (p == keep || p->IsWhite() != _forWhite || p->node().activeSelf()) continue;
    if (auto* owner = dynamic_cast<Player*>(p->Owner()))
      if (PieceSet* set = owner->ActiveSet()) set->Remove(p);
    scene().Destroy(&p->node());
  }
}

void UndoScript::Reward() {
  if (_isUndoDone || !_hasRecord) return;
  FlowController* flow = FlowController::Instance();
  if (flow && flow->GamePaused()) return;
  PieceBase* mine = _undos._pieceBase.Get();
  PieceBase* theirs = _undos._pieceBaseAI.Get();
  const double now = flow ? flow->LogicScaledTime() : 0.0;
  _inReward = true;
  bool done = false;
  if (mine && !theirs && !_undos.isDead) {
    BoardCell* origin = _undos.origin.Get();
    // A piece on its way somewhere else, or gone, cannot be taken back: the undo is
    // not spent on it.
    if (origin && mine->IsLive() && !mine->IsDying() && !mine->IsMoving()) {
      mine->CancelCooldown();
      Board* board = scene().FindObjectOfType<Board>(true);
      if (board && board->GetPiecePosition(mine) != origin)
        if (auto* owner = dynamic_cast<Player*>(mine->Owner()))
          owner->CmdMovePieceToCell(origin->x, origin->y, mine);
      done = true;
    }
  } else if (mine && theirs && _undos.isDead && theirs->IsLive() && !theirs->IsDying()) {
    // The capture's death routine may still be running: stop it first, or it would
    // hide or destroy the piece just brought back.
    mine->StopAllRoutines();
    mine->node().SetActive(true);
    mine->Reset();
    _undos.isDead = false;
    if (BoardCell* back = _undos.boardCellAI.Get()) {
      theirs->CancelCooldown();
      if (auto* owner = dynamic_cast<Player*>(theirs->Owner()))
        owner->CmdMovePieceToCell(back->x, back->y, theirs);
    }
    done = true;
  }
  _inReward = false;
  if (!done) return;
  _isUndoDone = true;
  _hasRecord = false;
  _undos = UndoData{};
  _origins.clear();
  // From now on the side's pieces die like the other side's; the ones already hidden can
  // never come back, so they leave the board and the side's list.
  DestroyOtherHiddenPieces(mine);
  HideButton();
  OnUndone.Invoke(now);
}

}  // namespace tavlo
