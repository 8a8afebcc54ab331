/*
 * Draws the chess pieces as layered silhouettes. Each kind has a body path and a detail path in
 * the same unit box, built on first use and kept in tables indexed by the kind. Drawing fits a
 * centred square into the node's rectangle, then paints the grown body, the body and the details
 * in that order, each over the one before. Several details repeat coordinates of the body, so the
 * two must be changed together.
 */
#include "content/art/piece_art.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ui/draw_context.h"

namespace tavlo::art {
namespace {

using gfx::Path;
using Shape = std::shared_ptr<const gfx::VectorShape>;

Shape Make(Path p) {
  return std::make_shared<const gfx::VectorShape>(std::move(p));
}

// The stepped foot every piece stands on.
void Foot(Path& p) {
  // The two steps overlap by 0.02, and the bodies run down to y = 0.78, inside the upper step that
  // starts at 0.76, so piece and foot join without a gap.
  p.RoundRect({0.18f, 0.84f}, {0.64f, 0.11f}, 0.045f);
  p.RoundRect({0.25f, 0.76f}, {0.50f, 0.10f}, 0.035f);
}

Path PawnBody() {
  Path p;
  Foot(p);
  p.Ellipse({0.5f, 0.26f}, {0.13f, 0.13f});
  p.RoundRect({0.35f, 0.37f}, {0.30f, 0.065f}, 0.03f);
  p.MoveTo({0.43f, 0.42f}).LineTo({0.57f, 0.42f}).QuadTo({0.58f, 0.64f}, {0.69f, 0.78f});
  p.LineTo({0.31f, 0.78f}).QuadTo({0.42f, 0.64f}, {0.43f, 0.42f}).Close();
  return p;
}

Path TowerBody() {
  Path p;
  Foot(p);
  p.Polygon({{0.27f, 0.12f},
             {0.37f, 0.12f},
             {0.37f, 0.20f},
             {0.45f, 0.20f},
             {0.45f, 0.12f},
             {0.55f, 0.12f},
             {0.55f, 0.20f},
             {0.63f, 0.20f},
             {0.63f, 0.12f},
             {0.73f, 0.12f},
             {0.73f, 0.33f},
             {0.66f, 0.39f},
             {0.67f, 0.78f},
             {0.33f, 0.78f},
             {0.34f, 0.39f},
             {0.27f, 0.33f}});
  return p;
}

Path KnightBody() {
  Path p;
  Foot(p);
  // A horse's head and neck looking left.
  p.MoveTo({0.71f, 0.78f});
  p.CubicTo({0.76f, 0.60f}, {0.74f, 0.36f}, {0.60f, 0.20f});
  p.LineTo({0.57f, 0.07f});  // ear tip
  p.LineTo({0.49f, 0.15f});
  p.CubicTo({0.40f, 0.17f}, {0.30f, 0.28f}, {0.21f, 0.44f});  // brow to nose
  p.QuadTo({0.19f, 0.52f}, {0.27f, 0.54f});                   // muzzle
  p.QuadTo({0.36f, 0.50f}, {0.44f, 0.45f});                   // jaw
  p.CubicTo({0.46f, 0.56f}, {0.36f, 0.66f}, {0.31f, 0.78f});  // throat to chest
  p.Close();
  return p;
}

Path BishopBody() {
  Path p;
  Foot(p);
  p.Ellipse({0.5f, 0.10f}, {0.05f, 0.05f});
  // The mitre is symmetric: the second curve mirrors the first, with each x replaced by 1 - x.
  p.MoveTo({0.5f, 0.14f});
  p.CubicTo({0.72f, 0.28f}, {0.72f, 0.50f}, {0.63f, 0.61f});
  p.LineTo({0.37f, 0.61f});
  p.CubicTo({0.28f, 0.50f}, {0.28f, 0.28f}, {0.5f, 0.14f});
  p.Close();
  // The mitre's slit.
  p.Polygon({{0.53f, 0.25f}, {0.59f, 0.29f}, {0.48f, 0.45f}, {0.42f, 0.41f}}, /*hole=*/true);
  p.MoveTo({0.40f, 0.60f}).LineTo({0.60f, 0.60f}).QuadTo({0.61f, 0.70f}, {0.68f, 0.78f});
  p.LineTo({0.32f, 0.78f}).QuadTo({0.39f, 0.70f}, {0.40f, 0.60f}).Close();
  return p;
}

// The flared body shared by king and queen. The caller picks top so that it lies inside the part
// above: 0.36 under the king's collar, which ends at 0.38, and 0.39 under the queen's crown, which
// ends at 0.40.
void RoyalBody(Path& p, float top) {
  p.MoveTo({0.33f, top}).LineTo({0.67f, top}).QuadTo({0.59f, 0.58f}, {0.70f, 0.78f});
  p.LineTo({0.30f, 0.78f}).QuadTo({0.41f, 0.58f}, {0.33f, top}).Close();
}

Path KingBody() {
  Path p;
  Foot(p);
  p.Rect({0.455f, 0.04f}, {0.09f, 0.22f});
  p.Rect({0.38f, 0.09f}, {0.24f, 0.075f});
  p.RoundRect({0.27f, 0.25f}, {0.46f, 0.13f}, 0.06f);
  RoyalBody(p, 0.36f);
  return p;
}

// Used by both the body and the detail, so the accent balls land exactly on the crown's points.
const std::array<Vec2, 5> kQueenPeaks = {
    {{0.25f, 0.17f}, {0.375f, 0.12f}, {0.5f, 0.10f}, {0.625f, 0.12f}, {0.75f, 0.17f}}};

Path QueenBody() {
  Path p;
  Foot(p);
  p.Polygon({{0.30f, 0.40f},
             kQueenPeaks[0],
             {0.36f, 0.30f},
             kQueenPeaks[1],
             {0.44f, 0.28f},
             kQueenPeaks[2],
             {0.56f, 0.28f},
             kQueenPeaks[3],
             {0.64f, 0.30f},
             kQueenPeaks[4],
             {0.70f, 0.40f}});
  for (Vec2 c : kQueenPeaks) p.Ellipse(c, {0.04f, 0.04f});
  RoyalBody(p, 0.39f);
  return p;
}

// The pawn's collar, the king's cross and the queen's balls repeat the body's own numbers, so the
// accent colour covers those parts exactly.
Path Detail(PieceType type) {
  Path p;
  switch (type) {
    case PieceType::Pawn:
      p.RoundRect({0.35f, 0.37f}, {0.30f, 0.065f}, 0.03f);
      break;
    case PieceType::Tower:
      p.RoundRect({0.45f, 0.48f}, {0.10f, 0.17f}, 0.05f);
      p.Rect({0.34f, 0.36f}, {0.32f, 0.04f});
      break;
    case PieceType::Knight:
      p.Ellipse({0.44f, 0.29f}, {0.03f, 0.03f});
      p.Polygon({{0.60f, 0.22f},
                 {0.66f, 0.30f},
                 {0.70f, 0.44f},
                 {0.66f, 0.44f},
                 {0.61f, 0.31f},
                 {0.56f, 0.25f}});  // a lock of mane
      break;
    case PieceType::Bishop:
      p.RoundRect({0.36f, 0.585f}, {0.28f, 0.05f}, 0.025f);
      break;
    case PieceType::King:
      p.Rect({0.455f, 0.04f}, {0.09f, 0.22f});
      p.Rect({0.38f, 0.09f}, {0.24f, 0.075f});
      break;
    case PieceType::Queen:
      for (Vec2 c : kQueenPeaks) p.Ellipse(c, {0.04f, 0.04f});
      break;
  }
  p.RoundRect({0.25f, 0.76f}, {0.50f, 0.045f}, 0.02f);  // a band on every foot
  return p;
}

// The shape tables are listed as Pawn, Tower, Knight, Bishop, King, Queen, and the enum's values
// must follow that order. A value above 5 gives the last entry, the queen.
size_t Index(PieceType t) {
  return std::min<size_t>(static_cast<size_t>(t), 5);
}

Color Times(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

SkinColors WhiteSkin() {
  return {{0.97f, 0.94f, 0.87f, 1}, {0.22f, 0.17f, 0.13f, 1}, {0.82f, 0.63f, 0.24f, 1}};
}
SkinColors BlackSkin() {
  return {{0.18f, 0.17f, 0.21f, 1}, {0.93f, 0.90f, 0.84f, 1}, {0.78f, 0.30f, 0.26f, 1}};
}

// The weights reflect how bright each primary looks: pure green gives 0.587 and counts as light,
// pure red gives 0.299 and counts as dark. Only the fill comes from the skin, with its alpha
// forced to 1; outline and accent are borrowed from the matching ready-made side.
SkinColors ColorsOf(const Skin& skin) {
  const Color fill = {skin.ArmyColor.r, skin.ArmyColor.g, skin.ArmyColor.b, 1.0f};
  const float luma = 0.299f * fill.r + 0.587f * fill.g + 0.114f * fill.b;
  const SkinColors light = WhiteSkin(), dark = BlackSkin();
  return luma > 0.5f ? SkinColors{fill, light.outline, light.accent}
                     : SkinColors{fill, dark.outline, dark.accent};
}

std::shared_ptr<const gfx::VectorShape> PieceBody(PieceType type) {
  static const std::array<Shape, 6> shapes = {Make(PawnBody()),   Make(TowerBody()),
                                              Make(KnightBody()), Make(BishopBody()),
                                              Make(KingBody()),   Make(QueenBody())};
  return shapes[Index(type)];
}

std::shared_ptr<const gfx::VectorShape> PieceDetail(PieceType type) {
  static const std::array<Shape, 6> shapes = {
      Make(Detail(PieceType::Pawn)),   Make(Detail(PieceType::Tower)),
      Make(Detail(PieceType::Knight)), Make(Detail(PieceType::Bishop)),
      Make(Detail(PieceType::King)),   Make(Detail(PieceType::Queen))};
  return shapes[Index(type)];
}

void PieceGraphic::Draw(ui::DrawContext& ctx) {
  gfx::RectF r = ctx.rect();
  const float side = std::min(r.w, r.h);
  if (side <= 0.0f) return;
  // A rectangle of 120 by 80 gives a square of side 80, moved right by 20.
  r = {r.x + (r.w - side) * 0.5f, r.y + (r.h - side) * 0.5f, side, side};
  // The width scales with the piece and is rounded to whole pixels: 0.035 * 80 * 2 pixels per unit
  // = 5.6, so 6. The minimum of 1 keeps an outline on tiny pieces.
  const int outlinePx =
      std::max(1, static_cast<int>(std::lround(outline * side * ctx.PixelsPerUnit())));
  const auto body = PieceBody(type);
  ctx.Shape(*body, r, gfx::Paint::Solid(Times(colors.outline, color)), 1.0f, {}, outlinePx);
  ctx.Shape(*body, r, gfx::Paint::Solid(Times(colors.fill, color)));
  ctx.Shape(*PieceDetail(type), r, gfx::Paint::Solid(Times(colors.accent, color)));
}

}  // namespace tavlo::art
