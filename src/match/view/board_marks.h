#pragma once
// What the board shows about play, drawn beneath the pieces: the selected piece's
// destinations as markers (a dot on an empty cell; a piece that can be taken wears its
// own ring), each side's last order for a moment (from and to), and every travelling
// piece's path with the cell it holds. It only reads the board and the pieces. With
// reduced motion a trace stays still at full strength for its moment instead of fading.
#include <array>
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/graphic.h"
#include "match/view/side_looks.h"

namespace tavlo {

class Board;
class PieceBase;

class BoardMarks : public ui::Graphic {
 public:
  Handle<tavlo::Board> board;
  // How long a side's last order stays traced, in seconds of looks time.
  float traceSeconds = 1.6f;
  Color whiteSide = side_looks::kWhite;
  Color blackSide = side_looks::kBlack;

  struct Trace {
    bool shown = false;
    int fromX = 0, fromY = 0, toX = 0, toY = 0;
    float age = 0.0f;  // seconds since the order
  };
  // The last order of each side (0 white, 1 black), for tests and looks.
  const Trace& LastOrder(bool white) const { return _traces[white ? 0 : 1]; }
  // How strongly a side's last order is drawn now: 1 when new, 0 when gone.
  float TraceStrength(bool white) const;

  void Draw(ui::DrawContext& ctx) override;

 protected:
  void Created() override { raycastTarget = false; }
  void Start() override;
  void LateUpdate() override;

 private:
  struct Watched {
    Handle<PieceBase> piece;
    Handle<Node> destination;
  };
  std::array<Trace, 2> _traces;
  std::vector<Watched> _watched;
  bool _still = false;
};

}  // namespace tavlo
