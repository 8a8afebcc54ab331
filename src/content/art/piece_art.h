#pragma once
// The six piece kinds as our own vector silhouettes, drawn in a skin's colours: the body
// in the fill colour over a grown copy in the outline colour, and the details (collar,
// eye, cross, crown points) in the accent colour.
#include <memory>

#include "content/records.h"
#include "content/types.h"
#include "engine/gfx/vector_shape.h"
#include "engine/ui/graphic.h"

namespace tavlo::art {

struct SkinColors {
  Color fill{0.96f, 0.93f, 0.86f, 1.0f};
  Color outline{0.20f, 0.16f, 0.13f, 1.0f};
  Color accent{0.80f, 0.62f, 0.25f, 1.0f};
};

// Ready-made colours for the two sides, for pieces drawn without a skin.
SkinColors WhiteSkin();
SkinColors BlackSkin();

// A skin's colours: the body in its army colour, outlined dark on a light body and light
// on a dark one, so every skin's pieces stand out on either board square.
SkinColors ColorsOf(const Skin& skin);

// Shapes in a unit box (y down); the same objects every call, so their masks are cached.
std::shared_ptr<const gfx::VectorShape> PieceBody(PieceType type);
std::shared_ptr<const gfx::VectorShape> PieceDetail(PieceType type);

// A piece drawn in its node's rectangle (best square). `outline` is the outline width as
// a share of the rectangle's width.
class PieceGraphic : public ui::Graphic {
 public:
  PieceType type = PieceType::Pawn;
  SkinColors colors;
  float outline = 0.035f;

  // `color` tints the whole piece (white: as the skin says), so fades and flashes work.
  void Draw(ui::DrawContext& ctx) override;
};

}  // namespace tavlo::art
