/*
 * Converts move orders to one line of text and back. One bad order voids the whole text when
 * reading; the writer checks nothing, so the limits on id length and order count apply only to the
 * reader.
 */
#include "match/rules/move_order.h"

#include <charconv>

namespace tavlo {
namespace {

constexpr size_t kMaxOrders = 2;
constexpr size_t kMaxIdLength = 32;

bool ReadInt(std::string_view s, int& out) {
  // Four characters at most, so no accepted number can overflow an int. "-999" passes: the grid's
  // bounds are not checked here.
  if (s.empty() || s.size() > 4) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

std::optional<std::vector<MoveOrder>> ParseMoveOrders(std::string_view text) {
  std::vector<MoveOrder> out;
  if (text.empty()) return std::nullopt;
  for (;;) {
    const size_t semi = text.find(';');
    const std::string_view one = text.substr(0, semi);
    const size_t a = one.find(' ');
    const size_t b = a == std::string_view::npos ? a : one.find(' ', a + 1);
    // With no space at all, a is npos, which the length test also catches. For "ID 3 4", a is 2
    // and b is 4.
    if (a == 0 || a > kMaxIdLength || b == std::string_view::npos ||
        one.find(' ', b + 1) != std::string_view::npos)
      return std::nullopt;
    MoveOrder o;
    o.pieceId = std::string(one.substr(0, a));
    if (!ReadInt(one.substr(a + 1, b - a - 1), o.x) || !ReadInt(one.substr(b + 1), o.y))
      return std::nullopt;
    out.push_back(std::move(o));
    if (out.size() > kMaxOrders) return std::nullopt;
    if (semi == std::string_view::npos) break;
    // After a trailing ';' the text is empty, and the next pass rejects it for want of a space.
    text = text.substr(semi + 1);
  }
  return out;
}

std::string WriteMoveOrders(const std::vector<MoveOrder>& orders) {
  std::string out;
  for (const MoveOrder& o : orders) {
    if (!out.empty()) out += ';';
    out += o.pieceId + " " + std::to_string(o.x) + " " + std::to_string(o.y);
  }
  return out;
}

}  // namespace tavlo
