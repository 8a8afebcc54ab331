#include <gtest/gtest.h>

#include "content/art/board_art.h"
#include "content/art/icon_art.h"
#include "content/art/piece_art.h"
#include "engine/core/scene.h"
#include "engine/gfx/frame_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/picture.h"
#include "engine/ui/screen.h"
#include "support/golden.h"

namespace tavlo::art {
namespace {

struct ArtScene {
  Scene scene;
  ui::Screen screen{480, 480};
  Node* root;
  ArtScene() {
    scene.SetService<ui::Screen>(&screen);
    root = scene.CreateNode("Canvas");
    ui::Canvas& c = root->AddComponent<ui::Canvas>();
    c.referenceSize = {480, 480};
  }
  Node* At(Vec2 pos, Vec2 size) {
    Node* n = root->AddChild("n");
    n->localPosition = pos;
    n->rect.size = size;
    return n;
  }
  gfx::ImageRGBA Render() {
    gfx::DrawList list;
    ui::BuildDrawList(scene, list);
    gfx::FrameRenderer fr;
    fr.Render(list, screen.width, screen.height, {0.16f, 0.2f, 0.24f, 1});
    return fr.frame();
  }
};

// Covered share of a mask: a silhouette that lost a part (a hole from a wrong winding,
// a missing contour) shows up as a drop.
double Coverage(const gfx::SpanMask& m) {
  double sum = 0;
  for (uint8_t a : m.mask.alpha) sum += a;
  return sum / 255.0 / static_cast<double>(m.mask.width * m.mask.height);
}

TEST(PieceArt, SilhouettesAreSolidDistinctAndInsideTheirBox) {
  double last = -1;
  for (int t = 0; t < 6; ++t) {
    const auto mask = PieceBody(static_cast<PieceType>(t))->MaskFor(100, 100);
    const double cover = Coverage(*mask);
    EXPECT_GT(cover, 0.20) << t;
    EXPECT_LT(cover, 0.55) << t;
    EXPECT_NE(cover, last);
    last = cover;
    // Nothing outside the unit box (the mask has a one-pixel margin).
    for (int y = 0; y < mask->mask.height; ++y) {
      EXPECT_EQ(mask->mask.alpha[static_cast<size_t>(y * mask->mask.width)], 0) << t;
    }
    // The foot's row is fully covered in its middle: overlapping parts unite.
    EXPECT_EQ(mask->mask.alpha[static_cast<size_t>(80 * mask->mask.width + 51)], 255) << t;
  }
  // The bishop's slit is a hole.
  const auto bishop = PieceBody(PieceType::Bishop)->MaskFor(100, 100);
  EXPECT_EQ(bishop->mask.alpha[static_cast<size_t>(36 * bishop->mask.width + 51)], 0);
  // A mask is made once per size.
  EXPECT_EQ(PieceBody(PieceType::Pawn)->MaskFor(64, 64),
            PieceBody(PieceType::Pawn)->MaskFor(64, 64));
}

// The six pieces in both sides' colours on a board, with icons and crowns beneath.
TEST(ArtGolden, PiecesBoardIconsAndCrowns) {
  ArtScene s;
  Node* board = s.At({0, 60}, {360, 360});
  board->AddComponent<BoardGraphic>();
  for (int t = 0; t < 6; ++t) {
    for (int side = 0; side < 2; ++side) {
      Node* n = s.At({-157.0f + 42.0f * static_cast<float>(t) + (t >= 3 ? 42.0f : 0.0f),
                      60.0f + (side ? 105.0f : -105.0f)},
                     {42, 42});
      auto& g = n->AddComponent<PieceGraphic>();
      g.type = static_cast<PieceType>(t);
      g.colors = side ? BlackSkin() : WhiteSkin();
    }
    Node* big = s.At({-150.0f + 60.0f * static_cast<float>(t), 30}, {56, 56});
    auto& g = big->AddComponent<PieceGraphic>();
    g.type = static_cast<PieceType>(t);
    g.colors = t % 2 ? BlackSkin() : WhiteSkin();
  }
  for (int i = 0; i < 11; ++i) {
    Node* n = s.At({-200.0f + 40.0f * static_cast<float>(i), -160}, {32, 32});
    auto& p = n->AddComponent<ui::Picture>();
    p.shape = IconShape(static_cast<Icon>(i));
    p.color = {0.95f, 0.9f, 0.8f, 1};
  }
  for (int i = 0; i < kCrownStyles; ++i) {
    Node* n = s.At({-160.0f + 80.0f * static_cast<float>(i), -210}, {48, 40});
    auto& p = n->AddComponent<ui::Picture>();
    p.shape = CrownShape(i);
    p.color = {0.95f, 0.75f, 0.25f, 1};
  }
  // The board's cells are filled on whole pixels, so neighbouring cells meet on a crisp
  // edge with no blended seam between them.
  EXPECT_TRUE(testing::MatchesGolden(s.Render(), "content/art/golden/pieces_board_icons.png"));
}

}  // namespace
}  // namespace tavlo::art
