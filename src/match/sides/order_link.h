#pragma once
// OrderLink: a match's line to the server that is the authority of an online match. The
// player's own orders go out through it unapplied; what comes back is every order the
// server took (the player's own and the other's), stamped with the match time to apply it
// at, the refusals of the player's own, and the room's news (a dropped player, the end).
#include <cstdint>
#include <string>
#include <vector>

#include "match/rules/move_order.h"

namespace tavlo {

struct LinkEvent {
  enum class Kind { Orders, Refused, Paused, Resumed, End };
  Kind kind = Kind::Orders;
  // Orders: the side that gave them, the stamp, and the orders (a castling has two).
  bool white = true;
  double logicTime = 0.0;
  int64_t frame = 0;
  std::vector<MoveOrder> orders;
  int seq = -1;        // Orders, Refused: the sender's number for its message (-1: none)
  std::string why;     // Refused: what the server found wrong
  std::string winner;  // End: "white", "black" or empty
  std::string reason;  // End: "play", "left" (the other player left), "dropped"
};

class OrderLink {
 public:
  virtual ~OrderLink() = default;
  // Sends the player's orders (one, or a castling's two) under the number `seq`.
  virtual void Send(int seq, const std::vector<MoveOrder>& orders) = 0;
  // What has arrived since the last call, in order.
  virtual std::vector<LinkEvent> Poll() = 0;
};

}  // namespace tavlo
