// Feeds arbitrary bytes to the readers of what crosses the network in an online match:
// the orders a room's match is given, and the room's lines the page hands the game.
// Whatever the order reader accepts must write back to text that reads to the same
// orders; nothing may crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "match/rules/move_order.h"
#include "match/sides/link_event_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto orders = tavlo::ParseMoveOrders(text)) {
    if (orders->empty() || orders->size() > 2) std::abort();
    auto again = tavlo::ParseMoveOrders(tavlo::WriteMoveOrders(*orders));
    if (!again || *again != *orders) std::abort();
  }
  if (auto event = tavlo::ParseLinkEvent(text)) {
    if (event->kind == tavlo::LinkEvent::Kind::Orders && event->orders.empty()) std::abort();
  }
  return 0;
}
