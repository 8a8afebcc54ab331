/*
 * Builds the record of a match by listening: move orders from the board and undos from the undo
 * script are appended with the time they came with.
 */
#include "match/match_recorder.h"

#include "engine/core/scene.h"
#include "match/board.h"
#include "match/flow_controller.h"
#include "match/undo_script.h"

namespace tavlo {

void MatchRecorder::Start() {
  Attach();
}
void MatchRecorder::Update() {
  Attach();
}

void MatchRecorder::Attach() {
  if (!_board) {
    if (Board* board = scene().FindObjectOfType<Board>(true)) {
      _board = board;
      board->OnMoveOrder.Add(*this, [this](int x, int y, const std::string& id, double t) {
        const FlowController* flow = FlowController::Instance();
        // Orders given during a pause or an undo's reward stay out of the record.
        if (flow && flow->GamePaused()) return;
        if (UndoScript* undo = UndoScript::Instance(); undo && undo->InReward()) return;
        _record.orders.push_back({t, id, x, y});
      });
    }
  }
  // Retried from Update until the undo script exists; the flag prevents a second subscription.
  if (!_attachedUndo)
    if (UndoScript* undo = UndoScript::Instance()) {
      _attachedUndo = true;
      undo->OnUndone.Add(*this, [this](double t) { _record.undos.push_back({t}); });
    }
}

}  // namespace tavlo
