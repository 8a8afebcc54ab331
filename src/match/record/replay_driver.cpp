#include "match/record/replay_driver.h"

#include "engine/core/scene.h"
#include "match/rules/board.h"
#include "match/flow/flow_controller.h"
#include "match/flow/in_game_intro.h"
#include "match/flow/in_game_objective_controller.h"
#include "match/flow/undo_script.h"

namespace tavlo {

void ReplayDriver::LateUpdate() {
  FlowController* flow = FlowController::Instance();
  if (!flow) return;
  const double now = flow->LogicScaledTime();
  // A small tolerance: the record keeps times to the last bit, but a time computed
  // again in another build may differ in it.
  constexpr double kEps = 1e-9;
  auto actionDue = [&] {
    return _nextAction < _record.actions.size() &&
           _record.actions[_nextAction].logicTime <= now + kEps &&
           (_nextOrder >= _record.orders.size() ||
            _record.actions[_nextAction].logicTime <= _record.orders[_nextOrder].logicTime);
  };
  if (flow->GamePaused()) {
    if (!_objectives) _objectives = scene().FindObjectOfType<InGameObjectiveController>(true);
    InGameObjectiveController* objectives = _objectives.Get();
    if (!objectives) return;
    if (InGameIntro* card = objectives->CurrentCard()) card->OnDismiss();
    if (!objectives->IsOutroWaiting()) return;
    if (actionDue() && _record.actions[_nextAction].kind == RecordedActionKind::Retry) {
      ++_nextAction;
      flow->RetryGame();
    } else {
      objectives->OnQuitOutro();
    }
    return;
  }
  Board* board = scene().FindObjectOfType<Board>(true);
  while (!flow->GamePaused()) {
    if (actionDue()) {
      const RecordedAction a = _record.actions[_nextAction];
      if (a.kind == RecordedActionKind::Retry) return;  // taken once the outro is up
      ++_nextAction;
      if (a.kind == RecordedActionKind::Undo) {
        if (UndoScript* undo = UndoScript::Instance()) undo->UndoOnClick();
      } else {
        flow->AbandonGame();
      }
      continue;
    }
    if (!board || _nextOrder >= _record.orders.size() ||
        _record.orders[_nextOrder].logicTime > now + kEps)
      return;
    const RecordedOrder& o = _record.orders[_nextOrder++];
    board->RpcMovePieceToCell(o.x, o.y, o.pieceId, o.logicTime);
  }
}

}  // namespace tavlo
