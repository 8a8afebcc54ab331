#pragma once
// MatchEventLog: the match told as one line per event (orders, arrivals, captures,
// promotions, undos, round ends and the result), each stamped with the match time. It
// watches the pieces once per frame rather than hooking into them, so it sees the match
// exactly as it played. Two runs of the same record give the same lines.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "content/types.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace tavlo {

class Board;
class PieceBase;

// Each event is also written to the engine log as an information line with this prefix.
inline constexpr std::string_view kEventLogPrefix = "event ";

class MatchEventLog : public Component {
 public:
  const std::vector<std::string>& Lines() const { return _lines; }
  std::string Text() const;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  struct Seen {
    Handle<PieceBase> piece;
    bool moving = false;
    bool gone = false;
    PieceType type = PieceType::Pawn;
    std::string cell;
  };
  void Attach();
  void Add(const std::string& what);

  std::vector<std::string> _lines;
  std::map<std::string, Seen> _pieces;  // by logic id: the log reads the same every run
  Handle<Board> _board;
  bool _attachedUndo = false;
  bool _wasPlaying = false;
  int _white = 0, _black = 0, _rounds = 0;
  GameResultStatus _result = GameResultStatus::none;
};

}  // namespace tavlo
