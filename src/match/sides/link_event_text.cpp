/*
 * Reads one line of text into a LinkEvent. The first word picks the kind, and the remaining fields
 * are taken off the front one by one, so the order of the reads is the format itself. A field that
 * fails its check voids the whole line, and no partly filled event gets out.
 */
#include "match/sides/link_event_text.h"

#include <charconv>
#include <cmath>
#include <string>

namespace tavlo {
namespace {

// Splits off the first space-separated field.
std::string_view Field(std::string_view& rest) {
  // Exactly one space is consumed, so two in a row yield an empty field, which the number and word
  // checks reject.
  const size_t sp = rest.find(' ');
  std::string_view f = rest.substr(0, sp);
  rest = sp == std::string_view::npos ? std::string_view() : rest.substr(sp + 1);
  return f;
}

template <class T>
bool Read(std::string_view s, T& out) {
  if (s.empty()) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

std::optional<LinkEvent> ParseLinkEvent(std::string_view line) {
  LinkEvent e;
  std::string_view rest = line;
  const std::string_view kind = Field(rest);
  if (kind == "order") {
    e.kind = LinkEvent::Kind::Orders;
    const std::string_view white = Field(rest);
    if (white != "0" && white != "1") return std::nullopt;
    e.white = white == "1";
    if (!Read(Field(rest), e.seq) || e.seq < 0) return std::nullopt;
    if (!Read(Field(rest), e.frame) || e.frame < 0) return std::nullopt;
    // The stamp is a time the game can reach: finite, not negative.
    std::string time(Field(rest));
    // strtod needs a terminated string, hence the copy above. It also accepts "inf" and "nan", so
    // the finite test is needed besides the check that the whole field was used.
    char* end = nullptr;
    if (time.empty()) return std::nullopt;
    e.logicTime = std::strtod(time.c_str(), &end);
    if (end != time.c_str() + time.size() || !std::isfinite(e.logicTime) || e.logicTime < 0.0)
      return std::nullopt;
    // Everything left is passed on undivided, because the orders contain spaces themselves.
    auto orders = ParseMoveOrders(rest);
    if (!orders) return std::nullopt;
    e.orders = std::move(*orders);
    return e;
  }
  if (kind == "refused") {
    e.kind = LinkEvent::Kind::Refused;
    // Unlike an order's number, this one may be -1.
    if (!Read(Field(rest), e.seq) || e.seq < -1) return std::nullopt;
    // The rest is free text, spaces included, cut to 200 characters.
    e.why = std::string(rest.substr(0, 200));
    return e;
  }
  if (kind == "paused" && rest.empty()) {
    e.kind = LinkEvent::Kind::Paused;
    return e;
  }
  if (kind == "resumed" && rest.empty()) {
    e.kind = LinkEvent::Kind::Resumed;
    return e;
  }
  if (kind == "end") {
    e.kind = LinkEvent::Kind::End;
    const std::string_view winner = Field(rest);
    if (winner != "white" && winner != "black" && winner != "-") return std::nullopt;
    // "-" stands for no winner and is stored as an empty string, so "end - left" is a valid line.
    e.winner = winner == "-" ? "" : std::string(winner);
    const std::string_view reason = Field(rest);
    if (reason != "play" && reason != "left" && reason != "dropped") return std::nullopt;
    e.reason = std::string(reason);
    // Anything after the reason makes the line invalid.
    return rest.empty() ? std::optional<LinkEvent>(e) : std::nullopt;
  }
  return std::nullopt;
}

}  // namespace tavlo
