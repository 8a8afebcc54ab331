/*
 * Keeps a cell's occupant, its tint and its order marker. The occupant is set directly by callers
 * and also recomputed by a repeating scan of the node's children, and both write the same handle.
 * Highlighting tints the cell and passes the mark on to whichever piece occupies it at that
 * moment.
 */
#include "match/rules/board_cell.h"

#include "match/pieces/piece_base.h"

namespace tavlo {

namespace {
// The rescan repairs occupancy that a lost or late update left behind; it runs on engine
// time so it keeps going while the match clock stands still.
constexpr double kFirstRescanSeconds = 4.0;
constexpr double kRescanIntervalSeconds = 3.5;
}  // namespace

void TintNode(Node* node, Color color) {
  if (!node) return;
  for (auto& c : node->components())
    if (auto* t = dynamic_cast<ColorTarget*>(c.get())) t->SetColor(color);
}

PieceBase* BoardCell::OccupyingPiece() const {
  return _occupyingPiece.Get();
}

void BoardCell::SetOccupyingPiece(PieceBase* piece) {
  _occupyingPiece = piece;
}

void BoardCell::Created() {
  if (Node* q = _commanderQueue.Get()) q->SetActive(false);
  SetTint(_unselectedColor);
}

void BoardCell::Enabled() {
  // The flag is never cleared, so enabling the cell again does not start a second repeating
  // rescan.
  if (_rescanArmed) return;
  _rescanArmed = true;
  InvokeRepeating("GetPieceBase", kFirstRescanSeconds, kRescanIntervalSeconds,
                  [this] { GetPieceBase(); });
}

void BoardCell::SetTint(Color c) {
  _tint = c;
  if (_image) _image->SetColor(c);
}

void BoardCell::HighLight(Color color) {
  if (PieceBase* p = OccupyingPiece()) p->ShowBeingTargeted(true, color);
  SetTint(color);
}

void BoardCell::UnHighlight() {
  if (PieceBase* p = OccupyingPiece()) {
    p->ShowBeingTargeted(false, Color::White());
    p->ShowCastlingTarget(false);
  }
  ShowCommanderOrder(false);
  SetTint(_unselectedColor);
}

void BoardCell::ShowCommanderOrder(bool show) {
  if (Node* q = _commanderQueue.Get()) q->SetActive(show);
}

// The first child in node order that is alive, active, standing and not `except` wins, even over a
// different current occupant.
void BoardCell::GetPieceBase(const PieceBase* except) {
  for (auto& child : node().children()) {
    if (!child->IsAlive() || !child->activeInHierarchy()) continue;
    PieceBase* p = child->GetComponent<PieceBase>();
    if (!p || p == except || !p->IsStanding()) continue;
    _occupyingPiece = p;
    return;
  }
  // Reached only when no child qualifies: the old occupant goes if it is excluded, no longer
  // standing or under another node, and otherwise stays.
  PieceBase* current = OccupyingPiece();
  if (current &&
      (current == except || !current->IsStanding() || current->node().parent() != &node()))
    _occupyingPiece.Reset();
}

}  // namespace tavlo
