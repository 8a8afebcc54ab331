/*
 * Keeps one side's pieces in a lazily built list, finds pieces by their logic id and creates new
 * ones from templates. The first call that needs the list fills it from a scene scan. After that
 * Append, Remove and InstantiatePiece edit it in place, until Reset drops it and the next use
 * scans again. Id lookups bypass the list and scan the scene, so they see both colours and do not
 * depend on the list being fresh.
 */
#include "match/sides/piece_set.h"

#include <algorithm>

#include "content/records.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "match/pieces/piece_base.h"
#include "match/sides/piece_owner.h"

namespace tavlo {

std::string MakeLogicId(PieceType type, int index, bool isWhite) {
  return LevelPieceId(type, index, isWhite);
}

// Returns a reference to the cached list itself, so a caller looping over it must not call Append,
// Remove, Reset or InstantiatePiece on this set meanwhile. Player::AllPieces hands out a copy for
// that case.
const std::vector<PieceBase*>& PieceSet::AllPieces() {
  if (!_allPieces) RefreshPieceList();
  // Pieces destroyed since the list was built drop out; nothing keeps a dead pointer.
  std::erase_if(*_allPieces, [](PieceBase* p) { return !p->IsAlive() || !p->node().IsAlive(); });
  return *_allPieces;
}

std::vector<PieceBase*> PieceSet::LivePieces() {
  std::vector<PieceBase*> out;
  for (PieceBase* p : AllPieces())
    if (p->IsLive() && !p->IsDying()) out.push_back(p);
  return out;
}

void PieceSet::RefreshPieceList() {
  std::vector<PieceBase*> list;
  // Colour and owner decide membership. A piece without an owner is left out, even when its colour
  // matches.
  for (PieceBase* p : scene().FindObjectsOfType<PieceBase>(true))
    if (p->node().IsAlive() && p->IsWhite() == IsWhite && p->Owner()) list.push_back(p);
  _allPieces = std::move(list);
}

void PieceSet::Remove(PieceBase* piece) {
  // Building the list first makes the removal hold: with no list yet, a later scan could find the
  // piece in the scene and list it again. A Reset after the removal has that same effect.
  if (!_allPieces) RefreshPieceList();
  std::erase(*_allPieces, piece);
}

void PieceSet::Append(PieceBase* piece) {
  if (!_allPieces) RefreshPieceList();
  // The scan just above may already have picked the piece up, so it is added only if absent and
  // appears once.
  if (std::find(_allPieces->begin(), _allPieces->end(), piece) == _allPieces->end())
    _allPieces->push_back(piece);
}

PieceBase* PieceSet::King() {
  PieceBase* k = _king.Get();
  if (k && k->IsLive() && !k->IsDying() && k->Type() == PieceType::King) return k;
  // The side's king has index 0, so white looks for "King0white". When nothing matches, the handle
  // becomes null and the next call searches again.
  _king = GetPieceWithId(MakeLogicId(PieceType::King, 0, IsWhite));
  return _king.Get();
}

PieceBase* PieceSet::GetPieceWithId(const std::string& id) const {
  for (PieceBase* p : scene().FindObjectsOfType<PieceBase>(true))
    if (p->node().IsAlive() && p->node().activeSelf() && !p->IsDying() && p->LogicId() == id)
      return p;
  return nullptr;
}

std::unordered_map<std::string, PieceBase*> PieceSet::PiecesById() const {
  std::unordered_map<std::string, PieceBase*> out;
  for (PieceBase* p : scene().FindObjectsOfType<PieceBase>(true))
    if (p->node().IsAlive() && p->node().activeSelf() && !p->IsDying())
      out.try_emplace(p->LogicId(), p);  // the first in scene order, as GetPieceWithId
  return out;
}

std::string PieceSet::GetTemplateName(PieceType type) const {
  switch (type) {
    case PieceType::Queen:
      return _queenTemplate;
    case PieceType::King:
      return _kingTemplate;
    case PieceType::Tower:
      return _towerTemplate;
    case PieceType::Bishop:
      return _bishopTemplate;
    case PieceType::Knight:
      return _knightTemplate;
    case PieceType::Pawn:
      return _pawnTemplate;
  }
  return {};
}

// Returns null when the template cannot be made or holds no PieceBase, so callers must check the
// result. A node made without a PieceBase is destroyed first, leaving no stray object under this
// set.
PieceBase* PieceSet::InstantiatePiece(const std::string& templateName, const std::string& logicId,
                                      PieceOwner* owner, const Skin* skin) {
  Node* n = nullptr;
  PieceBase* piece = nullptr;
  {
    Scene::BuildBatch batch(scene());
    n = scene().Instantiate(templateName, &node());
    piece = n ? n->GetComponentInChildren<PieceBase>(true) : nullptr;
    if (!piece) {
      log().Error("piece set: the piece template \"" + templateName +
                  "\" is missing or has no PieceBase; " + logicId + " not created");
      if (n) scene().Destroy(n);
      return nullptr;
    }
    n->localPosition = {};
    n->localRotation = 0.0f;
    // Named after its id, so the log says which piece took which.
    n->name = logicId;
    piece->SetLogicId(logicId);
    piece->SetOwner(owner);
    if (skin) piece->SetSkin(skin);
  }
  // With no list there is nothing to update, as the next scan will find the piece.
  if (_allPieces) _allPieces->push_back(piece);
  return piece;
}

PieceBase* PieceSet::InstantiatePiece(PieceType type, const std::string& logicId, PieceOwner* owner,
                                      const Skin* skin) {
  return InstantiatePiece(GetTemplateName(type), logicId, owner, skin);
}

}  // namespace tavlo
