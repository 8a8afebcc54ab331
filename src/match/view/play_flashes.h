#pragma once
// Short flashes over the pieces: a burst where a piece is taken, and a pulse around a
// piece the moment its cooldown ends (it may move again). Both are left out with reduced
// motion (view_settings::kReducedMotion).
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/graphic.h"

namespace tavlo {

class Board;
class PieceBase;

class PlayFlashes : public ui::Graphic {
 public:
  Handle<tavlo::Board> board;
  float captureSeconds = 0.45f;
  float readySeconds = 0.4f;

  struct Flash {
    bool capture = false;
    bool white = true;
    int x = 0, y = 0;
    float age = 0.0f;
  };
  const std::vector<Flash>& Flashes() const { return _flashes; }
  bool ReducedMotion() const { return _reduced; }

  void Draw(ui::DrawContext& ctx) override;

 protected:
  void Created() override { raycastTarget = false; }
  void Start() override;
  void LateUpdate() override;

 private:
  struct Watched {
    Handle<PieceBase> piece;
    bool dying = false;
    bool cooling = false;
    bool white = true;
    int x = 0, y = 0;  // the cell it was last seen under
  };
  std::vector<Watched> _watched;
  std::vector<Flash> _flashes;
  bool _reduced = false;
  float _sincePlay = 1.0f;  // seconds since the match clock last ran
};

}  // namespace tavlo
