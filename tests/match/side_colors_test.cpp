// Side colours wait for the side's skin, then tint what they have once.
#include <gtest/gtest.h>

#include "engine/core/color_target.h"
#include "match/pieces/side_colors.h"
#include "match_fixture.h"

namespace tavlo::testing {
namespace {

struct Swatch : ColorTarget {
  Color c = Color::White();
  Color GetColor() const override { return c; }
  void SetColor(Color color) override { c = color; }
};

TEST(SideColors, EachSideWaitsForItsSkinAndTintsWhatIsPresent) {
  MatchFixture f;
  Skin home, away;
  home.MainColor = {0.1f, 0.2f, 0.9f, 1};
  away.MainColor = {0.9f, 0.1f, 0.1f, 1};
  Swatch mineImage, mineText, theirsText;
  auto& mine = f.scene.CreateNode("mine")->AddComponent<ColorWithPlayerSkin>();
  mine._image = &mineImage;
  mine._text = &mineText;
  auto& theirs = f.scene.CreateNode("theirs")->AddComponent<ColorWithPlayerSkin>();
  theirs._localPlayer = false;
  theirs._text = &theirsText;  // no picture
  f.runner.Step(3);
  EXPECT_FALSE(mine.IsSet());
  EXPECT_EQ(mineImage.c, Color::White());
  f.clock->localSkin = &home;
  f.runner.Step();
  EXPECT_TRUE(mine.IsSet());
  EXPECT_EQ(mineImage.c, home.MainColor);
  EXPECT_EQ(mineText.c, home.MainColor);
  EXPECT_FALSE(theirs.IsSet());
  f.clock->remoteSkin = &away;
  f.runner.Step();
  EXPECT_EQ(theirsText.c, away.MainColor);
  // Set once: a later skin change does not repaint.
  f.clock->localSkin = &away;
  f.runner.Step();
  EXPECT_EQ(mineImage.c, home.MainColor);
}

TEST(SideColors, TheOpponentsRankColourIsSetWithoutTintingAtRatingZero) {
  MatchFixture f;
  Skin away;
  Swatch text;
  auto& rank = f.scene.CreateNode("rank")->AddComponent<ColorWithPlayerRank>();
  rank._localPlayer = false;
  rank._text = &text;
  f.runner.Step();
  EXPECT_FALSE(rank.IsSet());
  f.clock->remoteSkin = &away;
  f.runner.Step();
  EXPECT_TRUE(rank.IsSet());
  EXPECT_EQ(text.c, Color::White());
}

}  // namespace
}  // namespace tavlo::testing
