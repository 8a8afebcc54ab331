#pragma once
// One move order as it crosses between games: which piece, to which cell. Where and when
// it is given is the business of who carries it.
#include <string>

namespace tavlo {

struct MoveOrder {
  std::string pieceId;
  int x = 0;
  int y = 0;
  bool operator==(const MoveOrder&) const = default;
};

}  // namespace tavlo

#include <optional>
#include <string_view>
#include <vector>

namespace tavlo {

// The orders of one message as text: "ID X Y", two joined by ';' for a castling. Anything
// else (empty, more than two, a missing or extra field, a number that is not whole) is
// none: the text comes from outside the game.
std::optional<std::vector<MoveOrder>> ParseMoveOrders(std::string_view text);
std::string WriteMoveOrders(const std::vector<MoveOrder>& orders);

}  // namespace tavlo
