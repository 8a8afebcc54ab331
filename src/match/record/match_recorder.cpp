/*
 * Fills a MatchRecord by listening to the board, the flow controller and the undo scripts, then
 * hands it out and saves it when the component is destroyed. Start takes the match's set-up, and
 * Attach, called there and again from Update, hooks each source once it exists. The listeners
 * append entries as the events come, so each list keeps the order of its events.
 */
#include "match/record/match_recorder.h"

#include "content/records.h"
#include "engine/core/scene.h"
#include "match/flow/flow_controller.h"
#include "match/flow/game_parameter.h"
#include "match/flow/undo_script.h"
#include "match/rules/board.h"
#include "match/sides/computer_opponent.h"

namespace tavlo {

// A level set earlier through SetLevel is kept, while the seed in MatchRecordOutput replaces one
// given to SetSeed.
void MatchRecorder::Start() {
  if (const auto* param = scene().FindObjectOfType<GameParameter>(true)) {
    if (param->LevelData && _record.level.empty()) _record.level = param->LevelData->Name;
    _record.twoPlayers = param->TwoPlayers;
    if (param->TwoPlayers) {
      _record.blackCrown = param->BlackCrown;
      _record.blackSkinSet = param->BlackSkinSet;
    }
  }
  if (const auto* out = scene().Service<MatchRecordOutput>()) _record.seed = out->seed;
  Attach();
}

void MatchRecorder::Destroyed() {
  // Listeners get the record before the tests below, so they hear of it even when there is no path
  // or nothing to write.
  OnFinished.Invoke(_record);
  const auto* out = scene().Service<MatchRecordOutput>();
  if (!out || out->path.empty() || (_record.orders.empty() && _record.actions.empty())) return;
  if (Status s = SaveMatchRecord(_record, out->path); s)
    log().Info("match record written to " + out->path);
  else
    log().Warning("the match record was not written: " + s.message());
}
void MatchRecorder::Update() {
  Attach();
}

void MatchRecorder::Attach() {
  if (!_board) {
    if (Board* board = scene().FindObjectOfType<Board>(true)) {
      _board = board;
      // The board raises this before it tests the order, so an order it goes on to drop is
      // recorded as well.
      board->OnMoveOrder.Add(*this, [this](int x, int y, const std::string& id, double t) {
        const FlowController* flow = FlowController::Instance();
        if (flow && flow->GamePaused()) return;
        for (const UndoScript* undo : UndoScript::All(scene()))
          if (undo->InReward()) return;
        // The computer opponent's orders are not input: replayed with the same seed and
        // the player's orders, it gives them again.
        for (const ComputerOpponent* ai : scene().FindObjectsOfType<ComputerOpponent>())
          if (ai->IsGivingOrder()) return;
        _record.orders.push_back({t, id, x, y});
      });
    }
  }
  if (!_attachedFlow)
    if (FlowController* flow = FlowController::Instance()) {
      _attachedFlow = true;
      flow->OnRetry.Add(*this, [this](double t) {
        _record.actions.push_back({t, RecordedActionKind::Retry});
      });
      flow->OnAbandon.Add(*this, [this](double t) {
        _record.actions.push_back({t, RecordedActionKind::Abandon});
      });
    }
  if (!_attachedUndo)
    for (UndoScript* undo : UndoScript::All(scene())) {
      _attachedUndo = true;
      // Read now and captured by value, so the listener does not need the script pointer when it
      // runs.
      const bool byBlack = !undo->ServesWhite();
      undo->OnUndone.Add(*this, [this, byBlack](double t) {
        _record.actions.push_back({t, RecordedActionKind::Undo, 0, byBlack});
      });
    }
}

}  // namespace tavlo
