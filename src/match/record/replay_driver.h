#pragma once
// ReplayDriver: plays a match record back. At the end of every frame it gives the board
// each recorded order whose time has come, with its recorded time, and uses the undo
// when the record did; it dismisses intro cards and closes the outro, which a record does
// not hold, so a replay never waits for a tap.
#include <cstddef>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "match/record/match_record.h"

namespace tavlo {

class InGameObjectiveController;

class ReplayDriver : public Component {
 public:
  void SetRecord(MatchRecord record) { _record = std::move(record); }
  bool Done() const {
    return _nextOrder >= _record.orders.size() && _nextAction >= _record.actions.size();
  }

 protected:
  void LateUpdate() override;

 private:
  MatchRecord _record;
  Handle<InGameObjectiveController> _objectives;
  size_t _nextOrder = 0;
  size_t _nextAction = 0;
};

}  // namespace tavlo
