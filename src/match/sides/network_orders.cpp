#include "match/sides/network_orders.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "match/flow/flow_controller.h"
#include "match/flow/game_parameter.h"
#include "match/flow/in_game_intro.h"
#include "match/flow/in_game_objective_controller.h"
#include "match/flow/match_hooks.h"
#include "match/pieces/piece_base.h"
#include "match/rules/board.h"

namespace tavlo {

void NetworkOrders::Start() {
  _board = scene().FindObjectOfType<Board>(true);
  if (!_board) {
    log().Error("online match: no board to play orders on");
    return;
  }
  if (!_link) log().Error("online match: no link to the server; orders go nowhere");
  _board->SetOrderRelay([this](const std::vector<MoveOrder>& orders) { Relay(orders); });
}

void NetworkOrders::Destroyed() {
  if (Board* board = _board.Get()) board->SetOrderRelay(nullptr);
  // The next match the menus start is an offline one unless a room starts it again.
  if (auto* param = scene().FindObjectOfType<GameParameter>(true)) param->Online = false;
}

void NetworkOrders::Relay(const std::vector<MoveOrder>& orders) {
  if (!_link || _ended) return;
  const int seq = _nextSeq++;
  _pending.push_back({seq, orders});
  _link->Send(seq, orders);
}

void NetworkOrders::Update() {
  if (!_link) return;
  // The server's match answers the cards at once; so does this one, so the countdown and
  // play start at the same frame in both.
  if (FlowController* flow = FlowController::Instance(); flow && flow->GamePaused() && !_ended)
    if (auto* objectives = scene().FindObjectOfType<InGameObjectiveController>(true))
      if (InGameIntro* card = objectives->CurrentCard()) card->OnDismiss();

  for (const LinkEvent& e : _link->Poll()) {
    switch (e.kind) {
      case LinkEvent::Kind::Orders:
        if (e.white == _localWhite)
          std::erase_if(_pending, [&](const Pending& p) { return p.seq == e.seq; });
        if (Board* board = _board.Get())
          for (const MoveOrder& o : e.orders)
            board->RpcMovePieceToCell(o.x, o.y, o.pieceId, e.logicTime);
        break;
      case LinkEvent::Kind::Refused:
        OnRefused(e);
        break;
      case LinkEvent::Kind::Paused:
        log().Info("online match: a player dropped; the seat is held and the match waits");
        if (FlowController* flow = FlowController::Instance(); flow && !flow->GamePaused()) {
          flow->Pause(true);
          _pausedByRoom = true;
        }
        break;
      case LinkEvent::Kind::Resumed:
        if (FlowController* flow = FlowController::Instance(); flow && _pausedByRoom)
          flow->Pause(false);
        _pausedByRoom = false;
        break;
      case LinkEvent::Kind::End:
        OnEnd(e);
        break;
    }
  }
}

void NetworkOrders::OnRefused(const LinkEvent& e) {
  log().Info("online match: the server refused an order: " + e.why);
  auto it = std::find_if(_pending.begin(), _pending.end(),
                         [&](const Pending& p) { return p.seq == e.seq; });
  if (it == _pending.end()) return;
  // Nothing of it was applied here: the piece stays, says no and lets go of its selection.
  for (const MoveOrder& o : it->orders)
    for (PieceBase* p : scene().FindObjectsOfType<PieceBase>())
      if (p->LogicId() == o.pieceId) {
        if (PieceSounds* sounds = p->_sounds.Get()) sounds->PlayOnSelectButCooldown();
        if (p->IsSelected()) p->UnSelect(false);
        break;
      }
  _pending.erase(it);
}

void NetworkOrders::OnEnd(const LinkEvent& e) {
  if (_ended) return;
  _ended = true;
  log().Info("online match over: " + (e.winner.empty() ? std::string("nobody") : e.winner) +
             " wins (" + e.reason + ")");
  // A match played out ends on this board by itself, as on the server's; one the other
  // player left ends here now.
  if (e.reason == "play" || e.winner.empty()) return;
  FlowController* flow = FlowController::Instance();
  if (!flow) return;
  if (_pausedByRoom) flow->Pause(false);
  _pausedByRoom = false;
  if (!flow->GamePaused()) flow->LocalEndGame(e.winner == "black", false);
}

}  // namespace tavlo
