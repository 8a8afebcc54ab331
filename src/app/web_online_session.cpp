/*
 * Connects the page's JavaScript line to a match played against a remote opponent. Begin opens a
 * room; Update then drains the waiting text lines each frame and OnLine sorts them: a seat line
 * stores side and room details, a start line launches the match, and what remains becomes link
 * events queued for Poll. Orders leave through Send. The seat line has to arrive before the start
 * line, because StartMatch hands on the side it stored.
 */
#include "app/web_online_session.h"

#include <charconv>

#include "content/content.h"
#include "engine/core/scene.h"
#include "engine/platform/web/web_js.h"
#include "match/flow/game_parameter.h"
#include "match/flow/tavlo_photon_manager.h"
#include "match/sides/link_event_text.h"

extern "C" {
int tavlo_online_present();
int tavlo_online_available();
void tavlo_online_start(const char* mode, const char* code);
void tavlo_online_send(int seq, const char* text, int len);
char* tavlo_online_poll(int* len);
void tavlo_online_leave();
}

namespace tavlo {

void WebOnlineSession::Begin(const std::string& mode, const std::string& code) {
  // A further request is ignored until Done clears the flag, so one room is open at a time.
  if (_begun) return;
  // Whether a game server served the page is found out there; an error line says if not.
  if (!tavlo_online_present()) {
    log().Warning("online: this page has no online line; playing offline");
    return;
  }
  _begun = true;
  log().Info("online: " +
             (mode == "join" ? "joining room " + code : "opening a " + mode + " room"));
  tavlo_online_start(mode.c_str(), code.c_str());
}

bool WebOnlineSession::Reachable() const {
  return tavlo_online_available() != 0;
}

// The room is over (or never was): the menus may open another.
void WebOnlineSession::Done() {
  _begun = false;
  _inMatch = false;
  _code.clear();
  _link.clear();
}

void WebOnlineSession::Send(int seq, const std::vector<MoveOrder>& orders) {
  const std::string text = WriteMoveOrders(orders);
  tavlo_online_send(seq, text.data(), web::Len(text.size()));
}

std::vector<LinkEvent> WebOnlineSession::Poll() {
  std::vector<LinkEvent> out;
  // The swap empties the queue as it hands it over, so each event is delivered once.
  out.swap(_events);
  return out;
}

void WebOnlineSession::Update() {
  // Bounded: a page that sends a flood cannot hold a frame for ever.
  for (int i = 0; i < 256; ++i) {
    int len = 0;
    char* raw = tavlo_online_poll(&len);
    if (!raw) break;
    OnLine(web::TakeJsText(raw, len));
  }
}

void WebOnlineSession::OnLine(const std::string& line) {
  const std::string kind = line.substr(0, line.find(' '));
  if (kind == "seat") {
    // "seat white|black CODE|- LINK|-"
    _white = line.rfind("seat white", 0) == 0;
    // In "seat black K7 L" the search from index 5 skips the first space and finds a = 10, then b
    // = 13: the code is the 2 characters between them, the link all that follows. A missing field
    // gives an empty string.
    const size_t a = line.find(' ', 5), b = a == std::string::npos ? a : line.find(' ', a + 1);
    _code = a == std::string::npos ? "" : line.substr(a + 1, b - a - 1);
    _link = b == std::string::npos ? "" : line.substr(b + 1);
    if (_code == "-") _code.clear();
    if (_link == "-") _link.clear();
    log().Info("online: seat " + std::string(_white ? "white" : "black") + " " +
               (_code.empty() ? "-" : _code));
    return;
  }
  if (kind == "start") {
    // "start LEVEL SEED"
    const size_t a = line.find(' '), b = line.find(' ', a + 1);
    uint64_t seed = 0;
    const std::string level = line.substr(a + 1, b - a - 1);
    const std::string seedText = b == std::string::npos ? "" : line.substr(b + 1);
    const auto [end, ec] =
        std::from_chars(seedText.data(), seedText.data() + seedText.size(), seed);
    // Both tests are needed: from_chars reads "12x" as 12 without an error, and only the end
    // pointer shows the leftover. An empty seed fails by the error code.
    if (ec != std::errc() || end != seedText.data() + seedText.size()) {
      log().Error("online: the server's start line is not \"start LEVEL SEED\": " + line);
      return;
    }
    StartMatch(level, seed);
    return;
  }
  if (kind == "error") {
    log().Error("online: " + line.substr(6));
    Done();
    return;
  }
  auto event = ParseLinkEvent(line);
  if (!event) {
    log().Warning("online: a line from the server was not understood and is dropped: " +
                  line.substr(0, 120));
    return;
  }
  // Read before the event is moved into the queue, after which its contents can't be relied on.
  const bool end = event->kind == LinkEvent::Kind::End;
  if (_inMatch) _events.push_back(std::move(*event));
  // Done leaves _events alone, so the match can still poll the End event queued just above.
  if (end) {
    tavlo_online_leave();
    Done();
  }
}

void WebOnlineSession::StartMatch(const std::string& level, uint64_t seed) {
  const LevelData* data = content ? content->FindLevel(level) : nullptr;
  if (!data || !parameter || !launcher) {
    log().Error("online: the server started level \"" + level + "\", which this game lacks");
    tavlo_online_leave();
    return;
  }
  // The same match as the server's: its level, its seed, and this screen's side.
  scene().SetService<OrderLink>(this);
  scene().random().Seed(seed, seed ^ 0x9e3779b97f4a7c15ull);
  parameter->LevelData = data;
  parameter->IsStoryMode = false;
  parameter->TwoPlayers = false;
  parameter->Online = true;
  parameter->OnlineWhite = _white;
  _inMatch = true;
  log().Info(std::string("online: the match begins; this screen plays ") +
             (_white ? "white" : "black"));
  // Launched last, so the order link, the seeded random and the parameters are in place when the
  // match starts.
  launcher->StartOfflineMode();
}

}  // namespace tavlo
