/*
 * Plays recorded undos and orders back against the match clock, once a frame in LateUpdate. While
 * the game is paused it only dismisses the intro card and quits a waiting outro, and entries that
 * are due wait until play goes on. The two indexes only move forward, so no entry is given twice.
 */
#include "match/replay_driver.h"

#include "engine/core/scene.h"
#include "match/board.h"
#include "match/flow_controller.h"
#include "match/in_game_intro.h"
#include "match/in_game_objective_controller.h"
#include "match/undo_script.h"

namespace tavlo {

void ReplayDriver::LateUpdate() {
  FlowController* flow = FlowController::Instance();
  if (!flow) return;
  if (flow->GamePaused()) {
    if (!_objectives) _objectives = scene().FindObjectOfType<InGameObjectiveController>(true);
    if (InGameObjectiveController* objectives = _objectives.Get()) {
      if (InGameIntro* card = objectives->CurrentCard()) card->OnDismiss();
      if (objectives->IsOutroWaiting()) objectives->OnQuitOutro();
    }
    return;
  }
  const double now = flow->LogicScaledTime();
  // A small tolerance: the record keeps times to the last bit, but a time computed
  // again in another build may differ in it.
  constexpr double kEps = 1e-9;
  Board* board = scene().FindObjectOfType<Board>(true);
  // An undo goes ahead of the next order when its time is not later: with both at 5.5 and now at
  // 6, the undo is taken first.
  while (_nextUndo < _record.undos.size() && _record.undos[_nextUndo].logicTime <= now + kEps &&
         (_nextOrder >= _record.orders.size() ||
          _record.undos[_nextUndo].logicTime <= _record.orders[_nextOrder].logicTime)) {
    if (UndoScript* undo = UndoScript::Instance()) undo->UndoOnClick();
    ++_nextUndo;
  }
  while (board && _nextOrder < _record.orders.size() &&
         _record.orders[_nextOrder].logicTime <= now + kEps) {
    const RecordedOrder& o = _record.orders[_nextOrder++];
    // The recorded time is passed, not now, so the start time does not depend on which frame gives
    // the order.
    board->RpcMovePieceToCell(o.x, o.y, o.pieceId, o.logicTime);
  }
  while (_nextUndo < _record.undos.size() && _record.undos[_nextUndo].logicTime <= now + kEps) {
    if (UndoScript* undo = UndoScript::Instance()) undo->UndoOnClick();
    ++_nextUndo;
  }
}

}  // namespace tavlo
