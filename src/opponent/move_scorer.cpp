#include "opponent/move_scorer.h"

#include <algorithm>

#include "match/rules/board.h"
#include "match/rules/grid_rules.h"
#include "match/pieces/trap.h"

namespace tavlo {

namespace {
bool SameCell(const BoardCell* a, const BoardCell* b) {
  return a && b && a->x == b->x && a->y == b->y;
}
}  // namespace

bool IsThreatened(const BoardCell* origin, const std::vector<Move>& humanPossibleMove) {
  PieceBase* attacker = nullptr;
  return IsThreatened(origin, humanPossibleMove, attacker);
}

bool IsThreatened(const BoardCell* origin, const std::vector<Move>& humanPossibleMove,
                  PieceBase*& attackingPiece) {
  attackingPiece = nullptr;
  for (const Move& m : humanPossibleMove) {
    if (SameCell(m.Destination, origin)) {
      attackingPiece = m.PieceToMove;
      return true;
    }
  }
  return false;
}

MoveScorer::MoveScorer(const Board& board, bool detectTraps)
    : board_(board), detectTraps_(detectTraps), rows_(board.YCellCount()) {}

int MoveScorer::Index(const BoardCell* cell) const {
  if (!cell || cell->x < 0 || cell->y < 0 || cell->x >= board_.XCellCount() || cell->y >= rows_)
    return -1;
  return cell->x * rows_ + cell->y;
}

void MoveScorer::SetLists(const std::vector<Move>& human, const std::vector<Move>& ai) {
  const size_t cells = static_cast<size_t>(std::max(0, board_.XCellCount() * rows_));
  humanFirst_.assign(cells, nullptr);
  aiCount_.assign(cells, 0);
  ai_ = &ai;
  for (const Move& m : human) {
    const int i = Index(m.Destination);
    if (i >= 0 && !humanFirst_[static_cast<size_t>(i)])
      humanFirst_[static_cast<size_t>(i)] = m.PieceToMove;
  }
  for (const Move& m : ai) {
    const int i = Index(m.Destination);
    if (i >= 0) ++aiCount_[static_cast<size_t>(i)];
  }
  traps_.assign(cells, nullptr);
  if (!detectTraps_) return;
  for (size_t i = 0; i < cells; ++i) {
    const BoardCell* cell = board_.Cell(static_cast<int>(i) / rows_, static_cast<int>(i) % rows_);
    if (!cell) continue;
    // The board records the trap it lays on the cell; a trap placed under the cell by
    // other means counts as well.
    const Trap* t = cell->Trap.Get();
    if (!t) t = cell->node().GetComponentInChildren<Trap>();
    traps_[i] = t;
  }
}

const Trap* MoveScorer::TrapOn(int cell) const {
  return cell >= 0 && static_cast<size_t>(cell) < traps_.size() ? traps_[static_cast<size_t>(cell)]
                                                                : nullptr;
}

float MoveScorer::Weight(const Move& move, int deepness) {
  // The look-ahead leaves the scored move out of the opponent's list only when the move
  // is one of that list's own entries.
  int excluded = -1;
  if (ai_ && !ai_->empty() && &move >= ai_->data() && &move < ai_->data() + ai_->size())
    excluded = Index(move.Destination);
  return Score(move.PieceToMove, move.Origin, move.Destination, std::max(0, deepness), -1,
               excluded);
}

// The opponent's list is the handed-in list less at most one move, named by the cell it
// ends on (-1: none left out): `excludedHere` for this level's own terms, and
// `excludedBelow` for the look-ahead, which works on the list without the scored move.
float MoveScorer::Score(PieceBase* p, const BoardCell* o, const BoardCell* d, int deepness,
                        int excludedHere, int excludedBelow) {
  if (!p || !o || !d) return 0.0f;
  const int oi = Index(o);
  const int di = Index(d);
  const float vp = p->GetStartegicValue();
  const bool t = di >= 0 && humanFirst_[static_cast<size_t>(di)] != nullptr;

  float w = 0.0f;
  if (oi >= 0) {
    if (PieceBase* h = humanFirst_[static_cast<size_t>(oi)]) {
      w = AiReaches(oi, excludedHere) ? 10.0f * (vp - h->GetStartegicValue()) : 10.0f * vp;
    }
  }
  if (t) w -= 10.0f * vp;
  if (PieceBase* q = d->OccupyingPiece()) {
    w += 10.0f * q->GetStartegicValue();
    if (t) w -= 10.0f * vp;
  }
  if (p->MoveType() == PieceType::King) {
    w -= t ? 999.0f : 1.0f;
  } else if (p->MoveType() == PieceType::Pawn && (!t || AiReaches(di, excludedHere))) {
    w += 2.0f;
  }
  if (detectTraps_) {
    const Trap* trap = TrapOn(di);
    if (trap && trap->IsActive() && (trap->ActivateOnLand() || trap->ActivateOnHover()))
      w += trap->IsBonus() ? 8.0f : -100.0f * vp;
  }
  if (deepness >= 1 || w <= 0.0f) return w;

  // One step ahead: the best follow-up from the destination, as if the piece stood there.
  grid::CellList next;
  board_.GetPossibleMoves(p, d, false, false, next);
  bool any = false;
  float best = 0.0f;
  for (const grid::CellCoord& c : next) {
    const BoardCell* cell = board_.Cell(c.x, c.y);
    const float s = Score(p, d, cell, deepness + 1, excludedBelow, excludedBelow) /
                    static_cast<float>(deepness + 2);
    if (!any || s > best) best = s;
    any = true;
  }
  return any ? w + best : w;
}

}  // namespace tavlo
