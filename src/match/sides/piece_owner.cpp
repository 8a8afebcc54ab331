#include "match/sides/piece_owner.h"

#include "engine/core/scene.h"
#include "match/rules/board.h"
#include "match/flow/match_clock.h"
#include "match/pieces/piece_base.h"

namespace tavlo {

void PieceOwner::CmdMovePieceToCell(int x, int y, PieceBase* piece) {
  if (!piece) return;
  Board* board = scene().FindObjectOfType<Board>(true);
  if (!board) {
    log().Error("side: the scene has no board; the move order of " + piece->LogicId() +
                " is dropped");
    return;
  }
  const MatchClock* clock = scene().FindObjectOfType<MatchClock>(true);
  board->RpcMovePieceToCell(x, y, piece->LogicId(), clock ? clock->LogicScaledTime() : 0.0);
}

std::vector<PieceBase*> PieceOwner::AllPieces() {
  std::vector<PieceBase*> out;
  for (PieceBase* p : scene().FindObjectsOfType<PieceBase>(true))
    if (p->Owner() == this && !p->IsDying()) out.push_back(p);
  return out;
}

}  // namespace tavlo
