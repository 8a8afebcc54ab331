#pragma once
// MatchRecorder: writes down what the players did, so the match can be played again: the
// seed, the level, every move order given during play with its match time, and the undo.
// Orders given while the match is paused are the set-up's own (placement between rounds)
// and the undo's move back is part of the undo; neither is recorded, since playing the
// record again makes them again.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "match/record/match_record.h"

namespace tavlo {

class Board;

// A scene service: where each match's record is written when its game scene ends, and
// the seed the scene's game random stream was given.
struct MatchRecordOutput {
  std::string path;
  uint64_t seed = 1;
};

class MatchRecorder : public Component {
 public:
  const MatchRecord& Record() const { return _record; }
  void SetSeed(uint64_t seed) { _record.seed = seed; }
  void SetLevel(std::string level) { _record.level = std::move(level); }
  // Raised with the whole record when the game scene ends.
  Event<const MatchRecord&> OnFinished;

 protected:
  void Start() override;
  void Update() override;
  void Destroyed() override;

 private:
  void Attach();
  MatchRecord _record;
  Handle<Board> _board;
  bool _attachedUndo = false;
  bool _attachedFlow = false;
};

}  // namespace tavlo
