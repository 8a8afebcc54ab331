/*
 * Runs a match without a screen for two human sides and judges the orders they send. StepTo
 * advances it in fixed frames, Submit checks a message and applies it only if every order passes,
 * and Pieces and Moves report the board. After opening, each step and each applied message, Drain
 * moves new event lines from the log into events_, so the list keeps the order in which they were
 * logged.
 */
#include "scenes/server_match.h"

#include "content/content.h"
#include "engine/core/scene.h"
#include "match/flow/flow_controller.h"
#include "match/pieces/piece_base.h"
#include "match/record/match_event_log.h"
#include "match/record/recorded_order_check.h"
#include "match/rules/board.h"
#include "match/rules/board_cell.h"

namespace tavlo {

Result<std::unique_ptr<ServerMatch>> ServerMatch::Open(std::shared_ptr<const Content> content,
                                                       const std::string& level, uint64_t seed) {
  using R = Result<std::unique_ptr<ServerMatch>>;
  // Both sides are people: no computer opponent; black's side takes orders as white's.
  auto opened = HeadlessMatch::Open(std::move(content), level, seed, kFrameSeconds,
                                    /*computerOpponent=*/false, SecondPlayer{});
  if (!opened) return R::Error(opened.error());
  std::unique_ptr<ServerMatch> m(new ServerMatch());
  m->match_ = std::move(opened.value());
  // Collects the events logged while the match was being opened, before the first frame.
  m->Drain();
  return R(std::move(m));
}

// Keeps only lines that start with the event prefix and stores them without it. Clearing the sink
// afterwards stops a line from being collected twice.
void ServerMatch::Drain() {
  CapturingSink& sink = match_->runner().log();
  for (const LogLine& line : sink.Lines())
    if (line.text.rfind(kEventLogPrefix, 0) == 0)
      events_.push_back(line.text.substr(kEventLogPrefix.size()));
  sink.Clear();
}

// A frame already reached does nothing. Once the match is over the counter jumps without
// simulating: asked for 15 from 10, with the end reached at 12, it steps twice and then sets 15.
void ServerMatch::StepTo(int64_t frame) {
  while (frame_ < frame) {
    if (Phase() == ServerMatchPhase::Over) {
      frame_ = frame;
      return;
    }
    match_->StepSeconds(kFrameSeconds);
    ++frame_;
    Drain();
  }
}

double ServerMatch::LogicTime() const {
  const FlowController* flow = match_->Flow();
  return flow ? flow->LogicScaledTime() : 0.0;
}

// The live win counts come first, with the stored winner as fallback. The test for a count above 0
// matters: with 0 wins needed, 0 >= 0 would name white at once.
std::string ServerMatch::Winner() const {
  const FlowController* flow = match_->Flow();
  if (flow && flow->WinCountToFinish() > 0) {
    if (flow->WhiteWinCount() >= flow->WinCountToFinish()) return "white";
    if (flow->BlackWinCount() >= flow->WinCountToFinish()) return "black";
  }
  return winner_;
}

// A match that has returned to the menu is over even when it has no winner.
ServerMatchPhase ServerMatch::Phase() const {
  if (match_->InMenu() || !Winner().empty()) return ServerMatchPhase::Over;
  return match_->Playing() ? ServerMatchPhase::Playing : ServerMatchPhase::Setup;
}

// All checks come before Apply, so a refused message moves no piece. The verdict carries the frame
// and logic time in either case, and the time is read once so that both halves of a castling share
// it.
ServerMatch::Verdict ServerMatch::Submit(bool white, const std::vector<NetworkOrder>& orders) {
  Verdict v;
  v.frame = frame_;
  v.logicTime = LogicTime();
  if (orders.empty() || orders.size() > kMaxOrdersPerMessage) {
    v.why = "a message holds one or two orders";
    return v;
  }
  if (Phase() != ServerMatchPhase::Playing) {
    v.why = "the match is not in play";
    return v;
  }
  Scene& scene = match_->scene();
  const Board* board = scene.FindObjectOfType<Board>(true);
  if (!board) {
    v.why = "the match has no board";
    return v;
  }
  // A fresh check per message: the king's half of a castling must come with its tower.
  RecordedOrderCheck check;
  for (size_t i = 0; i < orders.size(); ++i) {
    const NetworkOrder& o = orders[i];
    PieceBase* piece = match_->Piece(o.pieceId);
    if (!piece || !piece->IsLive() || piece->IsDying()) {
      v.why = "order for " + o.pieceId + ": there is no such piece on the board";
      return v;
    }
    if (piece->IsWhite() != white) {
      v.why = "order for " + o.pieceId + ": the piece is the other side's";
      return v;
    }
    // The king's half of a castling is ordered while its tower starts; only the first
    // order of a message must find its piece standing and rested.
    if (i == 0 && (!piece->IsStanding() || piece->IsCoolingDown())) {
      v.why = "order for " + o.pieceId + ": the piece is not ready";
      return v;
    }
    const std::string wrong =
        check.Check(scene, *board, RecordedOrder{v.logicTime, o.pieceId, o.x, o.y, 0});
    if (!wrong.empty()) {
      v.why = wrong;
      return v;
    }
    // A second order passes only for a king sent to the same row as the first: targets (5, 0) and
    // (6, 0) fit, while (5, 0) and (6, 1) are refused.
    if (i == 1 && !(orders[0].y == o.y && piece->Type() == PieceType::King)) {
      v.why = "order for " + o.pieceId + ": only a castling gives two orders at once";
      return v;
    }
  }
  Apply(orders, v.logicTime);
  v.accepted = true;
  return v;
}

// Lists live pieces that have a cell. The last value, ready, uses the same test that Submit
// applies to a message's first order.
std::vector<ServerMatch::StandingPiece> ServerMatch::Pieces() const {
  std::vector<StandingPiece> out;
  const Board* board = match_->scene().FindObjectOfType<Board>(true);
  if (!board) return out;
  for (PieceBase* p : match_->scene().FindObjectsOfType<PieceBase>()) {
    if (!p->IsLive() || p->IsDying()) continue;
    const BoardCell* cell = board->GetPiecePosition(p);
    if (!cell) continue;
    out.push_back(
        {p->LogicId(), cell->x, cell->y, p->IsWhite(), p->IsStanding() && !p->IsCoolingDown()});
  }
  return out;
}

// An unknown piece or one without a cell gives an empty list. Side and readiness are not checked
// here, so Submit may still refuse a listed move.
std::vector<NetworkOrder> ServerMatch::Moves(const std::string& pieceId) const {
  std::vector<NetworkOrder> out;
  const Board* board = match_->scene().FindObjectOfType<Board>(true);
  PieceBase* piece = match_->Piece(pieceId);
  const BoardCell* from = board && piece ? board->GetPiecePosition(piece) : nullptr;
  if (!from) return out;
  for (const BoardCell* c : board->GetPossibleMoves(piece, from, false, false))
    out.push_back({pieceId, c->x, c->y});
  return out;
}

// Sends the orders in message order, then drains at once so that their events are stored before
// the next frame's.
void ServerMatch::Apply(const std::vector<NetworkOrder>& orders, double logicTime) {
  Board* board = match_->scene().FindObjectOfType<Board>(true);
  if (!board) return;
  for (const NetworkOrder& o : orders) board->RpcMovePieceToCell(o.x, o.y, o.pieceId, logicTime);
  Drain();
}

}  // namespace tavlo
