#pragma once
// ServerMatch: the match of an online room, run where both players' orders meet. The
// server is the authority: an order is checked with the game's own rules (the sender's
// own piece, standing and rested, to a cell the board offers it) and, when it passes, given
// to the board at the server's match time, which is the stamp both players' games apply it
// with. Clients run the same match and apply each stamped order at its frame, so the three
// games play the same match. No drawing, no computer opponent: both sides are people.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "match/rules/move_order.h"
#include "scenes/headless_match.h"

namespace tavlo {

struct Content;

using NetworkOrder = MoveOrder;

enum class ServerMatchPhase { Setup, Playing, Over };

class ServerMatch {
 public:
  // One frame of the server's match: the clients step theirs by the same amount.
  static constexpr double kFrameSeconds = 1.0 / 30.0;
  // A move and the king's half of a castling arrive together: at most two orders.
  static constexpr size_t kMaxOrdersPerMessage = 2;

  static Result<std::unique_ptr<ServerMatch>> Open(std::shared_ptr<const Content> content,
                                                   const std::string& level, uint64_t seed);

  // Steps whole frames until `frame` frames have been stepped (never backwards).
  void StepTo(int64_t frame);
  int64_t Frame() const { return frame_; }
  // The match clock that orders are stamped with (it stands still between rounds).
  double LogicTime() const;
  ServerMatchPhase Phase() const;
  // "white", "black", or empty while no side has won the match.
  std::string Winner() const;

  struct Verdict {
    bool accepted = false;
    std::string why;  // what is wrong, when refused
    double logicTime = 0.0;
    int64_t frame = 0;
  };
  // The orders of one message from the side that plays white (or black): all are checked
  // before any is given, so a refused message changes nothing.
  Verdict Submit(bool white, const std::vector<NetworkOrder>& orders);

  // A client's game: gives orders the server accepted, with the server's stamp.
  void Apply(const std::vector<NetworkOrder>& orders, double logicTime);

  // The pieces standing on the board, and where a piece may go now: what a scripted
  // player (the tests', the load test's) chooses its orders from.
  struct StandingPiece {
    std::string id;
    int x = 0;
    int y = 0;
    bool white = false;
    bool ready = false;  // rested: an order for it would be taken
  };
  std::vector<StandingPiece> Pieces() const;
  std::vector<NetworkOrder> Moves(const std::string& pieceId) const;

  // What happened so far, as the event log of any match prints it.
  const std::vector<std::string>& EventLog() const { return events_; }
  HeadlessMatch& match() { return *match_; }

 private:
  ServerMatch() = default;
  // A room lives as long as its match: the engine log is emptied every frame, keeping the
  // event lines only.
  void Drain();
  std::unique_ptr<HeadlessMatch> match_;
  int64_t frame_ = 0;
  std::string winner_;
  std::vector<std::string> events_;
};

}  // namespace tavlo
