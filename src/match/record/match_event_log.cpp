/*
 * Derives match events by comparing each piece's state this frame with what was stored the frame
 * before. Orders and undos are the exception: they come through callbacks that Attach registers.
 * LateUpdate first adds new pieces to _seen, then logs arrivals, then disappearances, and finally
 * compares round counts and the result. The order matters, because captures are worked out from
 * the arrivals of the same frame. Each event goes through Add, which stamps, stores and logs it.
 */
#include "match/record/match_event_log.h"

#include <cstdio>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "match/flow/flow_controller.h"
#include "match/flow/undo_script.h"
#include "match/pieces/piece_base.h"
#include "match/rules/board.h"
#include "match/rules/board_cell.h"
#include "match/sides/piece_set.h"
#include "match/sides/player.h"
#include "profile/result_holder.h"

namespace tavlo {
namespace {

// The cell a piece is attached to, or (-1, -1).
void CellOf(const PieceBase& p, int& x, int& y) {
  const Node* parent = p.node().parent();
  const BoardCell* c = parent ? parent->GetComponent<BoardCell>() : nullptr;
  x = c ? c->x : -1;
  y = c ? c->y : -1;
}

std::string CellName(int x, int y) {
  return x < 0 ? std::string("-") : std::to_string(x) + "," + std::to_string(y);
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
  // Right-aligned to nine characters, so 12.5 is stamped as "12.500" after three spaces and the
  // lines stay in columns.
  std::snprintf(stamp, sizeof stamp, "%9.3f ", Now());
  _lines.push_back(stamp + what);
  log().Info(std::string(kEventLogPrefix) + _lines.back());
}

void MatchEventLog::Start() {
  Attach();
}

void MatchEventLog::Attach() {
  // Runs every frame because the board or the undo scripts may appear after this component starts.
  // _board and _attachedUndo keep a callback from being registered twice.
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
    for (UndoScript* undo : UndoScript::All(scene())) {
      _attachedUndo = true;
      const bool byBlack = !undo->ServesWhite();
      undo->OnUndone.Add(*this, [this, byBlack](double) { Add(byBlack ? "undo black" : "undo"); });
    }
}

void MatchEventLog::Watch(PieceBase* p) {
  if (p->LogicId().empty()) return;
  // The index offered is the slot the piece will take if it is pushed below; for a known piece
  // try_emplace leaves the old one.
  auto [it, fresh] = _index.try_emplace(p, _seen.size());
  // A new piece may live where a destroyed one lived: that is a new piece to watch.
  if (!fresh && _seen[it->second].piece.Get() != p) {
    it->second = _seen.size();
    fresh = true;
  }
  if (fresh) {
    Seen s{p, p->LogicId(), p->IsMoving(), false, p->Type(), -1, -1};
    CellOf(*p, s.x, s.y);
    _seen.push_back(std::move(s));
  }
}

void MatchEventLog::LateUpdate() {
  Attach();
  FlowController* flow = FlowController::Instance();
  // A capture that ends a round pauses the match in the frame it happens: what happened
  // in the frame play stopped still counts as play.
  const bool playing = (flow && !flow->GamePaused()) || _wasPlaying;
  // Remembers this frame's real state, not `playing`, so the grace lasts for one frame only.
  _wasPlaying = flow && !flow->GamePaused();

  if (flow)
    for (Player* side : {flow->LocalPlayer(), flow->RemotePlayer()})
      if (PieceSet* set = side ? side->ActiveSet() : nullptr)
        for (PieceBase* p : set->AllPieces()) Watch(p);

  // Arrivals first, so a capture can name the piece that arrived on the cell.
  _arrivals.clear();
  for (size_t i = 0; i < _seen.size(); ++i) {
    Seen& s = _seen[i];
    PieceBase* p = s.piece.Get();
    if (!p || s.gone) continue;
    const bool live = p->IsLive() && !p->IsDying();
    const bool moving = p->IsMoving();
    // A piece in mid-move keeps its stored cell; it is read again on the frame a move starts or
    // ends and while the piece stands. A piece that is gone keeps its last cell, which the capture
    // search needs.
    if (live && (moving != s.moving || !moving)) CellOf(*p, s.x, s.y);
    if (s.moving && !moving && live && playing) {
      // The cell becomes one number: x 3, y 5 gives 3 * 64 + 5 = 197.
      _arrivals.emplace_back(s.x * 64 + s.y, i);
      Add("arrive " + s.id + " " + CellName(s.x, s.y));
    }
    if (live && s.type == PieceType::Pawn && p->Type() == PieceType::Queen) Add("promote " + s.id);
    s.moving = moving;
    s.type = p->Type();
  }
  for (size_t i = 0; i < _seen.size(); ++i) {
    Seen& s = _seen[i];
    PieceBase* p = s.piece.Get();
    const bool gone = !p || !p->IsLive() || p->IsDying();
    if (gone && !s.gone) {
      // Points into _arrivals, which does not change during this loop. A piece that arrived and
      // vanished in the same frame is not its own taker.
      const size_t* taker = nullptr;
      for (const auto& [cell, who] : _arrivals)
        if (cell == s.x * 64 + s.y && who != i) taker = &who;
      if (taker)
        Add("capture " + _seen[*taker].id + " takes " + s.id + " at " + CellName(s.x, s.y));
      else if (playing)
        Add("removed " + s.id + " at " + CellName(s.x, s.y));
    } else if (!gone && s.gone && playing) {
      // The piece may have returned on another cell than the one it left, so the cell is read
      // again before it is logged.
      CellOf(*p, s.x, s.y);
      Add("back " + s.id + " at " + CellName(s.x, s.y));
    }
    s.gone = gone;
  }
  // Destroyed pieces are forgotten, so their memory can never be taken for another's.
  if (_seen.size() > 64) {
    std::vector<Seen> kept;
    for (Seen& s : _seen)
      if (s.piece) kept.push_back(std::move(s));
    _seen = std::move(kept);
    _index.clear();
    for (size_t i = 0; i < _seen.size(); ++i) _index[_seen[i].piece.Get()] = i;
  }

  if (flow) {
    if (flow->RoundCount() > _rounds) {
      // _white still holds last frame's count here, so a rise means white took the round. It is
      // updated only after this comparison.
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
  if (!_holder) _holder = scene().FindObjectOfType<ResultHolder>(true);
  if (ResultHolder* holder = _holder.Get()) {
    const GameResultStatus r = holder->GetLastResult();
    if (r != _result && r != GameResultStatus::none)
      Add(std::string("result ") + (r == GameResultStatus::Win ? "win" : "lose"));
    // Stored even when it is none, so the same result reached again after a reset is logged again.
    _result = r;
  }
}

}  // namespace tavlo
