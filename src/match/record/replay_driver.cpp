#include "match/record/replay_driver.h"

#include "engine/core/scene.h"
#include "match/flow/flow_controller.h"
#include "match/flow/in_game_intro.h"
#include "match/flow/in_game_objective_controller.h"
#include "match/flow/undo_script.h"
#include "match/rules/board.h"

namespace tavlo {

void ReplayDriver::Fail(int line, const std::string& what) {
  _error = "line " + std::to_string(line) + ": " + what;
  log().Error("replay stopped: " + _error);
}

void ReplayDriver::LateUpdate() {
  if (Failed()) return;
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
      if (a.kind == RecordedActionKind::Retry) {
        // The match clock stands still once the match is over, and a retry is taken
        // then; a retry the clock has run past came in the middle of play.
        constexpr double kLate = 0.5;
        if (now > a.logicTime + kLate)
          Fail(a.line, "retry at " + std::to_string(a.logicTime) +
                           " s comes during play; a retry is only taken when the match is over");
        return;  // taken once the outro is up
      }
      ++_nextAction;
      if (a.kind == RecordedActionKind::Undo) {
        for (UndoScript* undo : UndoScript::All(scene()))
          if (undo->ServesWhite() != a.byBlack) undo->UndoOnClick();
      } else {
        flow->AbandonGame();
      }
      continue;
    }
    if (!board || _nextOrder >= _record.orders.size() ||
        _record.orders[_nextOrder].logicTime > now + kEps)
      return;
    const RecordedOrder& o = _record.orders[_nextOrder];
    if (std::string why = _check.Check(scene(), *board, o); !why.empty()) {
      Fail(o.line, why);
      return;
    }
    ++_nextOrder;
    OnOrderGiven.Invoke(o);
    board->RpcMovePieceToCell(o.x, o.y, o.pieceId, o.logicTime);
  }
}

}  // namespace tavlo
