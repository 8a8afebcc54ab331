#pragma once
// MatchEventLog: the match told as one line per event (orders, arrivals, captures,
// promotions, undos, round ends and the result), each stamped with the match time. It
// watches the pieces once per frame rather than hooking into them, so it sees the match
// exactly as it played. Two runs of the same record give the same lines.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "content/types.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace tavlo {

class Board;
class PieceBase;
class ResultHolder;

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
    std::string id;
    bool moving = false;
    bool gone = false;
    PieceType type = PieceType::Pawn;
    int x = -1, y = -1;  // the cell it was last on (-1: none)
  };
  void Attach();
  void Add(const std::string& what);
  void Watch(PieceBase* p);

  std::vector<std::string> _lines;
  // In the order first seen, which is the sides' list order: the log reads the same
  // every run.
  std::vector<Seen> _seen;
  std::unordered_map<const PieceBase*, size_t> _index;
  std::vector<std::pair<int, size_t>> _arrivals;  // cell (x * 64 + y) -> arriving piece
  Handle<Board> _board;
  Handle<ResultHolder> _holder;
  bool _attachedUndo = false;
  bool _wasPlaying = false;
  int _white = 0, _black = 0, _rounds = 0;
  GameResultStatus _result = GameResultStatus::none;
};

}  // namespace tavlo
