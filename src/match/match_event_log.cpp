/*
 * Writes a timestamped text log of a match. Move orders and undos come in through listeners;
 * arrivals, promotions, captures, returns, rounds and the result are found in LateUpdate by
 * comparing the scene with what was remembered from the frame before. Add stamps each line, keeps
 * it and sends it to the engine's log.
 */
#include "match/match_event_log.h"

#include <cstdio>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "match/board.h"
#include "match/board_cell.h"
#include "match/flow_controller.h"
#include "match/piece_base.h"
#include "match/undo_script.h"
#include "profile/result_holder.h"

namespace tavlo {
namespace {

// A piece on the cell with x 3 and y 4 gives "3,4"; one whose parent is not a cell gives "-".
std::string CellName(const PieceBase& p) {
  const Node* parent = p.node().parent();
  const BoardCell* c = parent ? parent->GetComponent<BoardCell>() : nullptr;
  return c ? std::to_string(c->x) + "," + std::to_string(c->y) : std::string("-");
}

double Now() {
  const FlowController* flow = FlowController::Instance();
  return flow ? flow->LogicScaledTime() : 0.0;
}

}  // namespace

std::string MatchEventLog::Text() const {
  std::string out;
  for (const auto& l : _lines) out += l + "\n";
  return out;
}

void MatchEventLog::Add(const std::string& what) {
  char stamp[32];
  // The time is padded to nine characters, so 12.5 becomes 12.500 behind three spaces and the
  // lines stay aligned.
  std::snprintf(stamp, sizeof stamp, "%9.3f ", Now());
  _lines.push_back(stamp + what);
  log().Info(std::string(kEventLogPrefix) + _lines.back());
}

void MatchEventLog::Start() {
  Attach();
}

// Runs from Start and again each LateUpdate, so a board or undo that appears later is still picked
// up; the guards keep a listener from being added twice.
void MatchEventLog::Attach() {
  if (!_board)
    if (Board* board = scene().FindObjectOfType<Board>(true)) {
      _board = board;
      board->OnMoveOrder.Add(*this, [this](int x, int y, const std::string& id, double) {
        const FlowController* flow = FlowController::Instance();
        if (flow && flow->GamePaused()) return;
        Add("order " + id + " -> " + std::to_string(x) + "," + std::to_string(y));
      });
    }
  if (!_attachedUndo)
    if (UndoScript* undo = UndoScript::Instance()) {
      _attachedUndo = true;
      undo->OnUndone.Add(*this, [this](double) { Add("undo"); });
    }
}

void MatchEventLog::LateUpdate() {
  Attach();
  FlowController* flow = FlowController::Instance();
  // A capture that ends a round pauses the match in the frame it happens: what happened
  // in the frame play stopped still counts as play.
  const bool playing = (flow && !flow->GamePaused()) || _wasPlaying;
  // Saved after its use above: if the pause falls in frame 10, frame 10 still counts as playing
  // and frame 11 does not.
  _wasPlaying = flow && !flow->GamePaused();

  // Arrivals first, so a capture can name the piece that arrived on the cell.
  std::map<std::string, std::string> arrivedOn;  // cell -> id
  std::vector<PieceBase*> pieces = scene().FindObjectsOfType<PieceBase>(true);
  for (PieceBase* p : pieces) {
    if (p->LogicId().empty()) continue;
    Seen& s = _pieces[p->LogicId()];
    // A new object under a known id starts afresh with gone false, so it is not logged as "back".
    if (s.piece.Get() != p) s = Seen{p, p->IsMoving(), false, p->Type(), CellName(*p)};
    const bool live = p->IsLive() && !p->IsDying();
    if (s.moving && !p->IsMoving() && live && playing) {
      s.cell = CellName(*p);
      arrivedOn[s.cell] = p->LogicId();
      Add("arrive " + p->LogicId() + " " + s.cell);
    }
    if (live && s.type == PieceType::Pawn && p->Type() == PieceType::Queen)
      Add("promote " + p->LogicId());
    s.moving = p->IsMoving();
    s.type = p->Type();
    // A gone piece keeps its last live cell, which the capture lookup below needs.
    if (live) s.cell = CellName(*p);
  }
  for (auto& [id, s] : _pieces) {
    PieceBase* p = s.piece.Get();
    const bool gone = !p || !p->IsLive() || p->IsDying();
    if (gone && !s.gone) {
      // Needs all arrivals of this frame. If A arrived on 3,4 and B, last seen there, is now gone,
      // the line reads "capture A takes B at 3,4".
      auto taker = arrivedOn.find(s.cell);
      if (taker != arrivedOn.end() && taker->second != id)
        Add("capture " + taker->second + " takes " + id + " at " + s.cell);
      else if (playing)
        Add("removed " + id + " at " + s.cell);
    } else if (!gone && s.gone && playing) {
      Add("back " + id + " at " + CellName(*p));
    }
    s.gone = gone;
  }

  if (flow) {
    if (flow->RoundCount() > _rounds) {
      // Relies on last frame's count, so _white is refreshed only afterwards: a rise from 1 to 2
      // means white won, no rise means black.
      const bool whiteWon = flow->WhiteWinCount() > _white;
      _rounds = flow->RoundCount();
      Add(std::string("round-end ") + (whiteWon ? "white" : "black") + " wins " +
          std::to_string(flow->WhiteWinCount()) + ":" + std::to_string(flow->BlackWinCount()));
    } else if (flow->RoundCount() < _rounds) {
      _rounds = flow->RoundCount();
      Add("retry");
    }
    _white = flow->WhiteWinCount();
    _black = flow->BlackWinCount();
  }
  if (ResultHolder* holder = scene().FindObjectOfType<ResultHolder>(true)) {
    const GameResultStatus r = holder->GetLastResult();
    if (r != _result && r != GameResultStatus::none)
      Add(std::string("result ") + (r == GameResultStatus::Win ? "win" : "lose"));
    // Storing none as well lets the same result be logged again once it has been cleared.
    _result = r;
  }
}

}  // namespace tavlo
