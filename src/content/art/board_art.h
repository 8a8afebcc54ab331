#pragma once
// The board drawn by code: a framed grid of light and dark cells filling its node's
// rectangle. Cell [0, 0] (white's left corner, bottom left) is dark.
#include "engine/ui/graphic.h"

namespace tavlo::art {

class BoardGraphic : public ui::Graphic {
 public:
  int columns = 8;
  int rows = 8;
  Color light{0.93f, 0.86f, 0.72f, 1.0f};
  Color dark{0.62f, 0.45f, 0.32f, 1.0f};
  Color frame{0.30f, 0.20f, 0.14f, 1.0f};
  float frameShare = 0.03f;  // frame width as a share of the board's width

  // The rectangle of cell [x, y] in the node's local space (y up).
  gfx::RectF CellRect(const gfx::RectF& boardRect, int x, int y) const;
  void Draw(ui::DrawContext& ctx) override;
};

}  // namespace tavlo::art
