#pragma once
// NetworkOrders: plays an online match's board from its OrderLink. The player's own orders
// are sent, not applied; every order the server took is given to the board with the
// server's stamp as its start time, so a piece whose order arrives 80 ms late is drawn
// 80 ms along its way, as in the server's game and the other player's. A refused order
// gives the refusal sound and drops the selection. The room's news pauses the match, or
// ends it for a player who left.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "match/rules/move_order.h"
#include "match/sides/order_link.h"

namespace tavlo {

class Board;

class NetworkOrders : public Component {
 public:
  // Not owned: the session that made the link outlives the match.
  void SetLink(OrderLink* link) { _link = link; }
  // The side this screen plays.
  void SetLocalWhite(bool white) { _localWhite = white; }
  bool LocalWhite() const { return _localWhite; }
  // How many of the player's messages are out without an answer.
  size_t Unanswered() const { return _pending.size(); }

 protected:
  void Start() override;
  void Update() override;
  void Destroyed() override;

 private:
  struct Pending {
    int seq;
    std::vector<MoveOrder> orders;
  };
  void Relay(const std::vector<MoveOrder>& orders);
  void OnRefused(const LinkEvent& e);
  void OnEnd(const LinkEvent& e);
  OrderLink* _link = nullptr;
  Handle<Board> _board;
  bool _localWhite = true;
  int _nextSeq = 0;
  std::vector<Pending> _pending;
  bool _ended = false;
  bool _pausedByRoom = false;
};

}  // namespace tavlo
