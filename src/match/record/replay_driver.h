#pragma once
// ReplayDriver: plays a match record back. At the end of every frame it gives the board
// each recorded order whose time has come, with its recorded time, and uses the undo
// when the record did; it dismisses intro cards and closes the outro, which a record does
// not hold, so a replay never waits for a tap.
//
// A record is outside input: each order is checked against the board before it is given,
// and the first one the game could not have given stops the replay, naming its line.
#include <cstddef>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "match/record/match_record.h"
#include "match/record/recorded_order_check.h"

namespace tavlo {

class InGameObjectiveController;

class ReplayDriver : public Component {
 public:
  void SetRecord(MatchRecord record) { _record = std::move(record); }
  const MatchRecord& Record() const { return _record; }
  bool Done() const {
    return Failed() ||
           (_nextOrder >= _record.orders.size() && _nextAction >= _record.actions.size());
  }
  // The replay stopped at an entry the game could not have played.
  bool Failed() const { return !_error.empty(); }
  // "line N: what is wrong" (the line of the record's text; 0 for a record made in code).
  const std::string& Error() const { return _error; }
  // How many orders have been given to the board so far.
  size_t OrdersGiven() const { return _nextOrder; }
  // Raised with each order as it is given to the board.
  Event<const RecordedOrder&> OnOrderGiven;

 protected:
  void LateUpdate() override;

 private:
  void Fail(int line, const std::string& what);
  MatchRecord _record;
  RecordedOrderCheck _check;
  Handle<InGameObjectiveController> _objectives;
  size_t _nextOrder = 0;
  size_t _nextAction = 0;
  std::string _error;
};

}  // namespace tavlo
