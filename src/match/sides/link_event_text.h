#pragma once
// The events of an online room as the page hands them to the game, a line each:
//   order WHITE SEQ FRAME TIME ORDERS   (WHITE 1 or 0; ORDERS as ParseMoveOrders reads)
//   refused SEQ WHY...
//   paused | resumed
//   end WINNER|- REASON
// The line comes from outside the game: anything else is none.
#include <optional>
#include <string_view>

#include "match/sides/order_link.h"

namespace tavlo {

std::optional<LinkEvent> ParseLinkEvent(std::string_view line);

}  // namespace tavlo
