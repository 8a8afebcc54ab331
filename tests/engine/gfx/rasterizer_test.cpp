/*
 * Draws small scenes into images in memory and checks single pixels, painted areas and two golden
 * pictures. Most tests fill a DrawList, run it through a new Rasterizer with the Paint helper and
 * read the result with PixelAt or RedArea. The FrameRenderer tests hand over one list after
 * another to see which frames are drawn again and whether a partial redraw leaves the same bytes
 * as a whole one. The blur tests check a softened image directly or draw it as a backdrop. Clips
 * in a list act on the commands after them, so the order of calls matters.
 */
#include "engine/gfx/rasterizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "engine/gfx/blur.h"
#include "engine/gfx/frame_renderer.h"
#include "engine/gfx/pixel.h"
#include "support/golden.h"

namespace tavlo::gfx {
namespace {

using tavlo::testing::BlankImage;
using tavlo::testing::MatchesGolden;
using tavlo::testing::PixelAt;

constexpr Color kRed{1, 0, 0, 1};
constexpr uint32_t kOpaqueBlack = 0xFF000000u;
// Pixels are packed with red in the low byte and alpha in the high one, so tests mask with 0xFF
// for red and shift by 8 for green or 16 for blue.
constexpr uint32_t kOpaqueRed = 0xFF0000FFu;

// Uses a new Rasterizer per call, so no state carries over between pictures. Paint::Solid still
// finds the other Paint, because name lookup before :: skips functions.
ImageRGBA Paint(const DrawList& list, int w = 64, int h = 64, uint32_t clear = kOpaqueBlack) {
  ImageRGBA img = BlankImage(w, h, clear);
  Rasterizer r;
  r.Execute(list, img);
  return img;
}

// Sum of the red channel over the image, in whole pixels: the painted area for red on black.
double RedArea(const ImageRGBA& img) {
  double sum = 0;
  // The step of 4 reads the red byte of each RGBA pixel. An edge pixel at 128 adds about 0.5, so
  // anti-aliased edges count by their coverage.
  for (size_t i = 0; i < img.rgba.size(); i += 4) sum += img.rgba[i];
  return sum / 255.0;
}

TEST(Rasterizer, BoxEdgesAreAntiAliasedAndInteriorIsExact) {
  DrawList list;
  // Spans x 10.5 to 30.5 and y 10 to 20. Column 10 is half covered, and row 20 is the first one
  // below the box, so it must stay black.
  list.Box({10.5f, 10.0f, 20.0f, 10.0f}, 0.0f, Paint::Solid(kRed));
  const ImageRGBA img = Paint(list);
  EXPECT_EQ(PixelAt(img, 20, 15), kOpaqueRed);
  EXPECT_EQ(PixelAt(img, 9, 15), kOpaqueBlack);
  EXPECT_EQ(PixelAt(img, 20, 20), kOpaqueBlack);
  const uint32_t leftEdge = PixelAt(img, 10, 15) & 0xFF;  // half covered
  EXPECT_NEAR(static_cast<int>(leftEdge), 128, 2);
  EXPECT_NEAR(RedArea(img), 200.0, 0.5);
}

TEST(Rasterizer, ShapeAreasMatchGeometry) {
  struct Case {
    const char* name;
    std::function<void(DrawList&)> draw;
    double area;
  };
  const double pi = 3.14159265358979;
  const Case cases[] = {
      {"circle",
       [](DrawList& l) {
         l.Circle({32.3f, 31.7f}, 20.0f, Paint::Solid(kRed));
       },
       pi * 400},
      {"rounded",
       [](DrawList& l) {
         // The four corners together lose (4 - pi) * 8 * 8, about 55 of the 1500 pixels.
         l.Box({4, 8, 50, 30}, 8, Paint::Solid(kRed));
       },
       50.0 * 30 - (4 - pi) * 64},
      {"ring",
       [](DrawList& l) {
         // The expected area puts the whole band inside the radius: from 15 to 20, not centred on
         // 20.
         l.Ring({32, 32}, 20, 5, Paint::Solid(kRed));
       },
       pi * (400 - 225)},
      {"stroked box",
       [](DrawList& l) {
         // The stroke also lies inside the box: a width of 2 leaves a 36 by 26 hole, so 1200 - 936
         // = 264 pixels are painted.
         l.StrokeBox({8, 8, 40, 30}, 0, 2, Paint::Solid(kRed));
       },
       40.0 * 30 - 36.0 * 26},
      {"triangle",
       [](DrawList& l) {
         // The expected area is half the cross product of the two edges leaving the first corner,
         // (54.5, 5.25) and (14.5, 53), about 1406.
         l.Polygon({{{5.5f, 5}, {60, 10.25f}, {20, 58}}}, Paint::Solid(kRed));
       },
       0.5 * std::fabs((60 - 5.5) * (58 - 5) - (20 - 5.5) * (10.25 - 5))},
      {"square with hole",
       [](DrawList& l) {
         // The hole runs in the opposite direction to the outline, so it is a hole under both the
         // even-odd and the non-zero rule.
         l.Polygon({{{4, 4}, {60, 4}, {60, 60}, {4, 60}}, {{20, 20}, {20, 40}, {40, 40}, {40, 20}}},
                   Paint::Solid(kRed));
       },
       56.0 * 56 - 400},
  };
  for (const Case& c : cases) {
    DrawList list;
    c.draw(list);
    EXPECT_NEAR(RedArea(Paint(list)), c.area, c.area * 0.01) << c.name;
  }
}

TEST(Rasterizer, TranslucentPaintBlendsOverWhatIsThere) {
  DrawList list;
  // The paint itself is opaque; the last argument halves it. Alpha must still come out as 255,
  // since half of the opaque background shows through the other half.
  list.Box({0, 0, 8, 8}, 0, Paint::Solid({0, 0, 1, 1}), 0.5f);
  const ImageRGBA img = Paint(list, 8, 8, kOpaqueRed);
  const uint32_t p = PixelAt(img, 4, 4);
  EXPECT_NEAR(static_cast<int>(p & 0xFF), 127, 1);          // red kept by half
  EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 128, 1);  // blue added by half
  EXPECT_EQ(p >> 24, 255u);
}

TEST(Rasterizer, RadialFillCoversTheRightWedge) {
  // Quadrant probes around the centre (32, 32): top right, bottom right, bottom left, top left.
  const Vec2 probes[4] = {{44, 20}, {44, 44}, {20, 44}, {20, 20}};
  struct Case {
    float amount;
    bool reverse;
    bool expected[4];
  };
  // The wedge starts at the top and grows clockwise, or anticlockwise when reversed. The probes
  // sit on the diagonals, so 0.6 reversed (216 degrees) takes the two left quadrants and stops
  // short of the bottom right probe at 225.
  const Case cases[] = {
      {0.25f, false, {true, false, false, false}}, {0.5f, false, {true, true, false, false}},
      {0.75f, false, {true, true, true, false}},   {0.25f, true, {false, false, false, true}},
      {0.6f, true, {false, false, true, true}},    {1.0f, false, {true, true, true, true}},
      {0.0f, false, {false, false, false, false}},
  };
  for (const Case& c : cases) {
    DrawList list;
    list.Circle({32, 32}, 30, Paint::Solid(kRed), 1.0f,
                {FillMethod::Radial360, c.amount, c.reverse});
    const ImageRGBA img = Paint(list);
    for (int q = 0; q < 4; ++q)
      EXPECT_EQ(
          PixelAt(img, static_cast<int>(probes[q].x), static_cast<int>(probes[q].y)) == kOpaqueRed,
          c.expected[q])
          << "amount " << c.amount << (c.reverse ? " reversed" : "") << " quadrant " << q;
    // The whole disc is about 2827 pixels. The margin is a fixed 30 pixels, so an amount of 0 may
    // paint almost nothing.
    EXPECT_NEAR(RedArea(img), 3.14159 * 900 * c.amount, 30.0) << c.amount;
  }
}

TEST(Rasterizer, LinearFillsAndClipsLimitThePaintedArea) {
  struct Case {
    Fill fill;
    Vec2 inside, outside;
  };
  // Horizontal fills from the left and Vertical from the bottom; the reverse flag swaps the side.
  // A quarter of 64 is a 16 pixel strip, hence 16 * 64 = 1024 pixels for each case.
  const Case cases[] = {
      {{FillMethod::Horizontal, 0.25f, false}, {4, 30}, {20, 30}},
      {{FillMethod::Horizontal, 0.25f, true}, {60, 30}, {40, 30}},
      {{FillMethod::Vertical, 0.25f, false}, {30, 60}, {30, 40}},
      {{FillMethod::Vertical, 0.25f, true}, {30, 4}, {30, 20}},
  };
  for (const Case& c : cases) {
    DrawList list;
    list.Box({0, 0, 64, 64}, 0, Paint::Solid(kRed), 1.0f, c.fill);
    const ImageRGBA img = Paint(list);
    EXPECT_EQ(PixelAt(img, static_cast<int>(c.inside.x), static_cast<int>(c.inside.y)), kOpaqueRed);
    EXPECT_EQ(PixelAt(img, static_cast<int>(c.outside.x), static_cast<int>(c.outside.y)),
              kOpaqueBlack);
    EXPECT_NEAR(RedArea(img), 1024.0, 1.0);
  }
  DrawList clipped;
  // The clips span x 10 to 30 and x 20 to 84, so they leave x 20 to 30 and y 10 to 30. The circle
  // covers all of that: 200 pixels.
  clipped.PushClip({10, 10, 20, 20});
  clipped.PushClip({20, 0, 64, 64});  // nested clips intersect
  clipped.Circle({32, 32}, 40, Paint::Solid(kRed));
  clipped.PopClip();
  clipped.PopClip();
  clipped.PopClip();  // an extra pop is ignored
  // Lies outside both clips, so its 4 pixels show up only if the pops gave back the whole frame.
  clipped.Box({0, 0, 2, 2}, 0, Paint::Solid(kRed));
  EXPECT_NEAR(RedArea(Paint(clipped)), 200.0 + 4.0, 0.5);
}

TEST(Rasterizer, GradientsRunBetweenTheirColours) {
  DrawList list;
  list.Box({0, 0, 64, 8}, 0, Paint::Linear({0, 0}, {1, 0, 0, 1}, {64, 0}, {0, 0, 1, 1}));
  list.Box({0, 8, 64, 56}, 0, Paint::Radial({32, 36}, 20, {0, 1, 0, 1}, {0, 0, 0, 1}));
  const ImageRGBA img = Paint(list);
  // The ends are checked with a bound and not an exact colour, as a pixel need not be sampled
  // right at the gradient's end point.
  EXPECT_GT(PixelAt(img, 0, 4) & 0xFF, 245u);
  EXPECT_GT((PixelAt(img, 63, 4) >> 16) & 0xFF, 245u);
  const uint32_t mid = PixelAt(img, 32, 4);
  EXPECT_NEAR(static_cast<int>(mid & 0xFF), 127, 6);
  EXPECT_GT((PixelAt(img, 32, 36) >> 8) & 0xFF, 245u);  // green at the centre
  EXPECT_EQ((PixelAt(img, 32, 60) >> 8) & 0xFF, 0u);    // black beyond the radius
  EXPECT_NEAR(static_cast<int>((PixelAt(img, 42, 36) >> 8) & 0xFF), 128, 8);  // half way
}

TEST(Rasterizer, ImagesAreScaledTintedAndFadedAndMasksKeepTheirShape) {
  auto src = std::make_shared<ImageRGBA>(BlankImage(2, 2, 0xFFFFFFFFu));
  // The right column is half-transparent white (premultiplied).
  for (int y = 0; y < 2; ++y) {
    // Pixel 1 of row y, at byte (y * 2 + 1) * 4. Premultiplied colour is stored already scaled by
    // alpha, so half-transparent white is 128 in all four bytes.
    uint8_t* p = src->rgba.data() + (static_cast<size_t>(y) * 2 + 1) * 4;
    p[0] = p[1] = p[2] = p[3] = 128;
  }
  DrawList list;
  // Two columns stretched to 32 pixels give 16 each, so x 4 falls in the opaque column and x 28 in
  // the half-transparent one.
  list.Image(src, {0, 0, 32, 32}, {0, 1, 0, 1});
  list.Image(src, {32, 32, 32, 32}, Color::White(), 0.5f);
  CoverageMask m{4, 4, std::vector<uint8_t>(16, 255)};
  m.alpha[0] = 0;
  // The mask lands on whole pixels: at x 40.4 it covers columns 40 to 43 with full red and no
  // smear, which the probes at 41, 43 and 44 check.
  list.Mask(MakeSpanMask(m), {40.4f, 2.0f}, Paint::Solid(kRed));
  const ImageRGBA img = Paint(list);
  EXPECT_EQ(PixelAt(img, 4, 4), 0xFF00FF00u);                                // tinted green
  EXPECT_NEAR(static_cast<int>((PixelAt(img, 28, 4) >> 8) & 0xFF), 128, 1);  // half-alpha column
  EXPECT_NEAR(static_cast<int>(PixelAt(img, 36, 36) & 0xFF), 128, 1);        // faded to half
  EXPECT_EQ(PixelAt(img, 40, 2), kOpaqueBlack);                              // the mask's hole
  EXPECT_EQ(PixelAt(img, 41, 2), kOpaqueRed);
  EXPECT_EQ(PixelAt(img, 43, 5), kOpaqueRed);
  EXPECT_EQ(PixelAt(img, 44, 5), kOpaqueBlack);
}

TEST(Rasterizer, WildGeometryPaintsNothingOutsideTheFrameAndDoesNotCrash) {
  DrawList list;
  // The right edge is at -5000 + 5010 = 10, which a rasterizer gets right only if it keeps its
  // precision at such a radius.
  list.Circle({-5000, 30}, 5010, Paint::Solid(kRed));
  list.Box({1e9f, 1e9f, 10, 10}, 3, Paint::Solid(kRed));
  // Taken literally this triangle would cover the whole frame. The black pixels checked below
  // therefore also require that it paints nothing there.
  list.Polygon({{{0, 0}, {1e9f, 0}, {0, 1e9f}}}, Paint::Solid(kRed));
  list.Polygon({{{0, 0}, {NAN, 0}, {0, 5}}}, Paint::Solid(kRed));
  list.Box({10, 10, -5, 20}, 0, Paint::Solid(kRed));
  list.StrokeBox({30, 30, 10, 10}, 2, 40,
                 Paint::Solid(kRed));  // stroke wider than the box fills it
  const ImageRGBA img = Paint(list);
  EXPECT_EQ(PixelAt(img, 35, 35), kOpaqueRed);
  EXPECT_EQ(PixelAt(img, 5, 30), kOpaqueRed);  // the huge circle reaches x 10
  EXPECT_EQ(PixelAt(img, 12, 30), kOpaqueBlack);
  EXPECT_EQ(PixelAt(img, 20, 50), kOpaqueBlack);
}

TEST(FrameRenderer, SkipsUnchangedFramesAndRedrawsOnAnyChange) {
  FrameRenderer fr;
  auto mask = MakeSpanMask(CoverageMask{2, 2, std::vector<uint8_t>(4, 255)});
  // Builds the list anew for each frame, so an unchanged frame has to be recognised by its
  // commands. Masks count by identity: an equal copy in another object is a change.
  auto build = [&](float x, std::shared_ptr<const SpanMask> m) {
    DrawList l;
    l.Box({x, 0, 4, 4}, 0, Paint::Solid(kRed));
    l.Mask(std::move(m), {8, 8}, Paint::Solid(kRed));
    return l;
  };
  DrawList l = build(0, mask);
  EXPECT_TRUE(fr.Render(l, 16, 16, Color::Black()));
  l = build(0, mask);
  EXPECT_FALSE(fr.Render(l, 16, 16, Color::Black()));
  l = build(1, mask);
  EXPECT_TRUE(fr.Render(l, 16, 16, Color::Black()));
  // The box moved from x 0..4 to 1..5, so column 4 is red only if the new position was really
  // drawn.
  EXPECT_EQ(PixelAt(fr.frame(), 4, 1), kOpaqueRed);
  l = build(1,
            MakeSpanMask(CoverageMask{2, 2, std::vector<uint8_t>(4, 255)}));  // same look, new mask
  EXPECT_TRUE(fr.Render(l, 16, 16, Color::Black()));
  l = build(1, mask);
  EXPECT_TRUE(fr.Render(l, 20, 16, Color::Black()));  // resized
  l = build(1, mask);
  // Size and commands equal the last frame's here, so Invalidate alone must cause the redraw.
  fr.Invalidate();
  EXPECT_TRUE(fr.Render(l, 20, 16, Color::Black()));
}

// A frame drawn again only where its commands changed must equal the frame drawn whole,
// whatever changed: shapes moving (boxes, rings, polygons, masks, glyphs, images), a
// colour, a command appearing, a clip moving, a change past the frame's edge.
TEST(FrameRenderer, RedrawingOnlyWhatChangedGivesTheFrameDrawnWhole) {
  // A coverage of 200 blends with what lies below, so a region painted twice without being cleared
  // would show a different colour.
  auto mask = MakeSpanMask(CoverageMask{3, 3, std::vector<uint8_t>(9, 200)});
  auto run = std::make_shared<GlyphRun>();
  run->glyphs = {{mask, 0, 0}, {mask, 4, 1}};
  auto image = std::make_shared<ImageRGBA>(BlankImage(4, 4, 0xFF00FF00u));
  std::mt19937 rng(11);
  // The frame is 48 by 40. At -6 the 3 pixel wide mask is wholly past the left edge, while other
  // shapes may straddle it.
  std::uniform_real_distribution<float> pos(-6.0f, 40.0f);
  // Each field drives one part of the scene, so changing one leaves the other commands equal,
  // except green, which colours both the box and the image.
  struct Look {
    float box = 2, ring = 20, poly = 5, mask = 10, text = 12, img = 24, clip = 0;
    float green = 0.5f;
    bool extra = false;
  };
  auto build = [&](const Look& k) {
    DrawList l;
    l.Box({0, 0, 48, 40}, 0, Paint::Solid(Color{0.1f, 0.1f, 0.2f, 1}));
    l.Box({k.box, 3, 7, 5}, 2, Paint::Solid(Color{1, k.green, 0, 0.8f}));
    l.Ring({k.ring, 20}, 6, 2, Paint::Solid(kRed));
    l.Polygon({{{k.poly, 30}, {k.poly + 8, 31}, {k.poly + 3, 38}}}, Paint::Solid(Color::White()));
    l.Mask(mask, {k.mask, 14}, Paint::Solid(Color{0, 0, 1, 1}));
    l.Glyphs(run, {k.text, 25}, Paint::Solid(Color::White()));
    l.Image(image, {k.img, 8, 6, 6}, Color{1, k.green, 1, 1});
    l.PushClip({k.clip, 0, 20, 20});
    // Reaches x 30, as far as the clip's right edge can go (10 + 20), so there the clip and not
    // the box sets the edge.
    l.Box({0, 0, 30, 30}, 0, Paint::Solid(Color{0, 1, 1, 0.3f}));
    l.PopClip();
    if (k.extra) l.Circle({30, 30}, 4, Paint::Solid(kRed));
    return l;
  };
  FrameRenderer step;
  Look k;
  DrawList l = build(k);
  step.Render(l, 48, 40, Color::Black());
  for (int i = 0; i < 200; ++i) {
    // One or two things change a frame, as in a match.
    for (int n = 0; n < 1 + i % 2; ++n) {
      // Odd frames go through here twice and may pick the same field both times.
      switch (rng() % 9) {
        case 0:
          k.box = pos(rng);
          break;
        case 1:
          k.ring = pos(rng);
          break;
        case 2:
          k.poly = pos(rng);
          break;
        case 3:
          k.mask = pos(rng);
          break;
        case 4:
          k.text = pos(rng);
          break;
        case 5:
          k.img = pos(rng);
          break;
        case 6:
          // Runs from -0.15 to 1, so a channel below zero is tried as well.
          k.green = pos(rng) / 40.0f;
          break;
        case 7:
          // Toggles, so the circle's command disappears as well as appears.
          k.extra = !k.extra;
          break;
        case 8:
          k.clip = pos(rng) / 4.0f;
          break;
      }
    }
    l = build(k);
    step.Render(l, 48, 40, Color::Black());
    // A new renderer has no earlier frame to build on and draws everything, while step carries its
    // frame through all 200 rounds. The assert stops at the first difference, since later frames
    // would inherit it.
    FrameRenderer whole;
    DrawList fresh = build(k);
    whole.Render(fresh, 48, 40, Color::Black());
    ASSERT_EQ(step.frame().rgba, whole.frame().rgba) << "frame " << i;
  }
  // A small move redraws a small region, not the frame.
  k.box += 1;
  l = build(k);
  ASSERT_TRUE(step.Render(l, 48, 40, Color::Black()));
  const PixelRegion r = step.lastRegion();
  // The old and new box together span about 8 by 5 pixels. The limit leaves some margin for partly
  // covered edges, yet is far below the frame's 1920.
  EXPECT_LE((r.x1 - r.x0) * (r.y1 - r.y0), 12 * 8);
}

TEST(Blur, KeepsFlatColourSoftensEdgesAndShrinks) {
  ImageRGBA img = BlankImage(64, 32, 0xFF204060u);
  const ImageRGBA flat = BlurDown(img, 4, 3);
  EXPECT_EQ(flat.width, 16);
  EXPECT_EQ(flat.height, 8);
  // Compared exactly, so rounding in the passes must not let a flat colour drift.
  for (int x = 0; x < 16; ++x) EXPECT_EQ(PixelAt(flat, x, 4), 0xFF204060u);
  // Left half white, right half black: the blurred edge has a ramp, not a step.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      uint8_t* p = img.rgba.data() + (static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4;
      p[0] = p[1] = p[2] = p[3] = 255;
    }
  // The edge is at x 32, with probes two pixels to either side. The right half still holds
  // 0xFF204060 from above, whose red byte is 0x60.
  const ImageRGBA back = MakeBackdrop(img, 4, 2);
  EXPECT_EQ(back.width, 64);
  EXPECT_EQ(back.height, 32);
  const int nearEdge = static_cast<int>(PixelAt(back, 30, 16) & 0xFF);
  const int beyondEdge = static_cast<int>(PixelAt(back, 34, 16) & 0xFF);
  EXPECT_GT(nearEdge, beyondEdge);
  EXPECT_LT(nearEdge, 255);
  EXPECT_GT(beyondEdge, 0x20);
  // Near the border but far from the edge: mixing in black from outside the image would darken
  // this pixel.
  EXPECT_EQ(PixelAt(back, 2, 16), 0xFFFFFFFFu);
}

// A small image drawn smooth into a large box gives the pixels of the image enlarged
// first, a redraw of part of the frame gives the same pixels as a whole draw, and a
// rasterizer that drew one backdrop draws the next one afresh.
TEST(Blur, ASmallBackdropDrawnScaledEqualsTheEnlargedOne) {
  ImageRGBA screen = BlankImage(96, 64, 0xFF102030u);
  // Neighbouring pixels get very different values, so a sample taken one place off changes the
  // result. Alpha stays 255.
  for (size_t i = 0; i < screen.rgba.size(); ++i)
    screen.rgba[i] = static_cast<uint8_t>(i % 4 == 3 ? 255 : (i * 37) % 251);
  const auto small = std::make_shared<ImageRGBA>(BlurDown(screen, 4, 2));
  const auto enlarged = std::make_shared<ImageRGBA>(ResizeBilinear(*small, 96, 64));
  // Covers the opaque white tint and one that blends; Image's fifth argument is true just for the
  // first.
  for (const Color tint : {Color::White(), Color{1, 0.5f, 0.5f, 0.8f}}) {
    const bool plain = tint == Color::White();
    DrawList scaled, whole;
    scaled.Image(small, {0, 0, 96, 64}, tint, 1.0f, plain, /*smooth=*/true);
    whole.Image(enlarged, {0, 0, 96, 64}, tint, 1.0f, plain);
    ImageRGBA a = BlankImage(96, 64), b = BlankImage(96, 64);
    Rasterizer().Execute(scaled, a);
    Rasterizer().Execute(whole, b);
    EXPECT_EQ(a.rgba, b.rgba);
    ImageRGBA part = BlankImage(96, 64);
    // The bounds are not multiples of the scale of 4, so the region begins and ends inside an
    // enlarged source pixel. Interpolation must be counted from the image's corner, not the
    // region's.
    const PixelRegion region{13, 7, 61, 50};
    Rasterizer().Execute(scaled, part, nullptr, &region);
    for (int y = region.y0; y < region.y1; ++y)
      for (int x = region.x0; x < region.x1; ++x)
        ASSERT_EQ(PixelAt(part, x, y), PixelAt(a, x, y)) << x << "," << y;
  }
  Rasterizer reused;
  ImageRGBA first = BlankImage(96, 64), second = BlankImage(96, 64), fresh = BlankImage(96, 64);
  DrawList one, other;
  one.Image(small, {0, 0, 96, 64}, Color::White(), 1.0f, true, true);
  // Has the same size as the first image but other pixels, so anything the rasterizer keeps from
  // the first draw must not be reused on size alone.
  other.Image(std::make_shared<ImageRGBA>(BlurDown(screen, 4, 0)), {0, 0, 96, 64}, Color::White(),
              1.0f, true, true);
  reused.Execute(one, first);
  reused.Execute(other, second);
  Rasterizer().Execute(other, fresh);
  // Without this difference the next check would pass even if the first picture were drawn again.
  EXPECT_NE(first.rgba, second.rgba);
  EXPECT_EQ(second.rgba, fresh.rgba);
}

// Cooldown rings at several fill amounts, as the pieces show them.
TEST(RasterGolden, CooldownRings) {
  DrawList list;
  // Laid out four to a row in 80 pixel cells. The last ring, at 0.4, runs in reverse.
  const float amounts[] = {0.0f, 0.1f, 0.25f, 0.5f, 0.66f, 0.9f, 1.0f, 0.4f};
  for (int i = 0; i < 8; ++i) {
    const Vec2 c{40.0f + 80.0f * static_cast<float>(i % 4),
                 40.0f + 80.0f * static_cast<float>(i / 4)};
    list.Circle(c, 30, Paint::Solid({0.15f, 0.15f, 0.2f, 1}));
    list.Ring(c, 30, 6, Paint::Solid({1, 1, 1, 0.25f}));
    list.Ring(c, 30, 6, Paint::Solid({1.0f, 0.75f, 0.2f, 1}), 1.0f,
              {FillMethod::Radial360, amounts[i], i == 7});
  }
  EXPECT_TRUE(
      MatchesGolden(Paint(list, 320, 160, 0xFF302018u), "engine/gfx/golden/cooldown_rings.png"));
}

// A screen behind a popup: blurred once, then the panel drawn over the backdrop.
TEST(RasterGolden, BlurredPopup) {
  DrawList scene;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 6; ++x)
      scene.Box(
          {static_cast<float>(x) * 30, static_cast<float>(y) * 40, 30, 40}, 0,
          Paint::Solid((x + y) % 2 ? Color{0.9f, 0.85f, 0.7f, 1} : Color{0.4f, 0.3f, 0.2f, 1}));
  scene.Circle({90, 160}, 50, Paint::Radial({90, 160}, 50, {1, 0.2f, 0.2f, 1}, {0.3f, 0, 0.5f, 1}));
  const ImageRGBA screen = Paint(scene, 180, 320);
  // The backdrop is made from the finished screen, and the popup's list holds just this image and
  // the panel, not the scene's own commands.
  auto backdrop = std::make_shared<ImageRGBA>(MakeBackdrop(screen, 4, 3));
  DrawList popup;
  popup.Image(backdrop, {0, 0, 180, 320}, Color::White(), 1.0f, true);
  popup.Box({0, 0, 180, 320}, 0, Paint::Solid({0, 0, 0, 0.35f}));
  popup.Box({20, 100, 140, 120}, 16,
            Paint::Linear({0, 100}, {0.98f, 0.96f, 0.9f, 1}, {0, 220}, {0.85f, 0.8f, 0.7f, 1}));
  popup.StrokeBox({20, 100, 140, 120}, 16, 3, Paint::Solid({0.5f, 0.35f, 0.1f, 1}));
  popup.Box({50, 180, 80, 28}, 14, Paint::Solid({0.2f, 0.6f, 0.3f, 1}));
  EXPECT_TRUE(MatchesGolden(Paint(popup, 180, 320), "engine/gfx/golden/blurred_popup.png"));
}

}  // namespace
}  // namespace tavlo::gfx
