// The match of an online room, built for the game server (Node): the real game with no
// drawing, one match to each instance of this module, driven through a few C functions.
// Orders cross as text "ID X Y" (two joined by ';' for a castling); the server has checked
// the message's shape, and this reads it again, refusing anything that is not exactly that.
#include <emscripten/emscripten.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/web_content.h"
#include "content/content.h"
#include "engine/core/log.h"
#include "match/rules/move_order.h"
#include "scenes/server_match.h"

namespace {

struct Room {
  std::unique_ptr<tavlo::ServerMatch> match;
  std::string text;  // the answer of the last call that answers text
};

std::shared_ptr<const tavlo::Content> ReadContent(std::string& error) {
  tavlo::Log log;  // its errors are gathered below from the load itself
  tavlo::WebContent web = tavlo::LoadWebContent(log);
  if (!web.content.ok()) {
    error = "the game's content has errors:";
    for (const tavlo::ContentError& e : web.content.errors) error += "\n" + e.ToString();
    return nullptr;
  }
  return std::move(web.content.content);
}

}  // namespace

extern "C" {

// A room's match on `level`, seeded; ask tavlo_error whether it opened.
EMSCRIPTEN_KEEPALIVE Room* tavlo_open(const char* level, double seed) {
  auto* room = new Room();
  std::shared_ptr<const tavlo::Content> content = ReadContent(room->text);
  if (!content) return room;
  auto opened =
      tavlo::ServerMatch::Open(std::move(content), level ? level : "", static_cast<uint64_t>(seed));
  if (opened)
    room->match = std::move(opened.value());
  else
    room->text = opened.error();
  return room;
}

// Empty when the match is open; otherwise why not.
EMSCRIPTEN_KEEPALIVE const char* tavlo_error(Room* room) {
  if (!room->match && room->text.empty()) room->text = "no match";
  return room->match ? "" : room->text.c_str();
}

EMSCRIPTEN_KEEPALIVE void tavlo_close(Room* room) {
  delete room;
}

EMSCRIPTEN_KEEPALIVE void tavlo_step_to(Room* room, double frame) {
  if (room->match) room->match->StepTo(static_cast<int64_t>(frame));
}

EMSCRIPTEN_KEEPALIVE double tavlo_frame(Room* room) {
  return room->match ? static_cast<double>(room->match->Frame()) : 0.0;
}

EMSCRIPTEN_KEEPALIVE double tavlo_logic_time(Room* room) {
  return room->match ? room->match->LogicTime() : 0.0;
}

// 0 set-up (cards, countdown, between rounds), 1 in play, 2 over.
EMSCRIPTEN_KEEPALIVE int tavlo_phase(Room* room) {
  return room->match ? static_cast<int>(room->match->Phase()) : 2;
}

EMSCRIPTEN_KEEPALIVE const char* tavlo_winner(Room* room) {
  room->text = room->match ? room->match->Winner() : "";
  return room->text.c_str();
}

// Checks the orders of `white`'s side and gives them at the match time now: answers empty
// when accepted (tavlo_logic_time and tavlo_frame are the stamp), or why they were refused.
EMSCRIPTEN_KEEPALIVE const char* tavlo_submit(Room* room, int white, const char* orders) {
  const auto parsed = tavlo::ParseMoveOrders(orders ? orders : "");
  if (!room->match) {
    room->text = "no match";
  } else if (!parsed) {
    room->text = "the orders are not \"ID X Y\"";
  } else {
    const auto verdict = room->match->Submit(white != 0, *parsed);
    room->text = verdict.accepted ? "" : verdict.why;
  }
  return room->text.c_str();
}

// A client's game: gives orders the server stamped. Answers whether they could be read.
EMSCRIPTEN_KEEPALIVE int tavlo_apply(Room* room, const char* orders, double logicTime) {
  const auto parsed = tavlo::ParseMoveOrders(orders ? orders : "");
  if (!room->match || !parsed) return 0;
  room->match->Apply(*parsed, logicTime);
  return 1;
}

// The pieces on the board, a line each: "ID X Y white|black ready|resting".
EMSCRIPTEN_KEEPALIVE const char* tavlo_pieces(Room* room) {
  room->text.clear();
  if (room->match)
    for (const auto& p : room->match->Pieces())
      room->text += p.id + " " + std::to_string(p.x) + " " + std::to_string(p.y) +
                    (p.white ? " white" : " black") + (p.ready ? " ready\n" : " resting\n");
  return room->text.c_str();
}

// Where the piece may go now, "X Y" a line each.
EMSCRIPTEN_KEEPALIVE const char* tavlo_moves(Room* room, const char* pieceId) {
  room->text.clear();
  if (room->match && pieceId)
    for (const auto& o : room->match->Moves(pieceId))
      room->text += std::to_string(o.x) + " " + std::to_string(o.y) + "\n";
  return room->text.c_str();
}

// The event log so far, a line each.
EMSCRIPTEN_KEEPALIVE const char* tavlo_event_log(Room* room) {
  room->text.clear();
  if (room->match)
    for (const std::string& line : room->match->EventLog()) room->text += line + "\n";
  return room->text.c_str();
}

}  // extern "C"
