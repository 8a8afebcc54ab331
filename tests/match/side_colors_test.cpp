// Side colours wait for the side's skin, then tint what they have once.
#include <gtest/gtest.h>

#include "engine/core/color_target.h"
#include "engine/store/memory_store.h"
#include "match/pieces/side_colors.h"
#include "match_fixture.h"
#include "profile/user_data_manager.h"
#include "profile/user_profile.h"

namespace tavlo::testing {
namespace {

// The tests give colouring components some targets, step the scene, and supply a side's skin
// through the match clock to see when the paint arrives. Each component waits while its side's
// skin is null, then paints and reports IsSet. Swatch is a plain colour target that starts white,
// so white later on means it was not painted.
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
  // This flag makes the component follow remoteSkin; the other one keeps the default and follows
  // localSkin.
  theirs._localPlayer = false;
  theirs._text = &theirsText;  // no picture
  // Several frames pass with no skin on either side, to show that waiting neither paints nor marks
  // the component as set.
  f.runner.Step(3);
  EXPECT_FALSE(mine.IsSet());
  EXPECT_EQ(mineImage.c, Color::White());
  f.clock->localSkin = &home;
  f.runner.Step();
  EXPECT_TRUE(mine.IsSet());
  EXPECT_EQ(mineImage.c, home.MainColor);
  EXPECT_EQ(mineText.c, home.MainColor);
  // The sides wait independently: the local skin's arrival must not release the opponent's
  // component.
  EXPECT_FALSE(theirs.IsSet());
  f.clock->remoteSkin = &away;
  f.runner.Step();
  // The picture target was left null here, so the text must be painted without it.
  EXPECT_EQ(theirsText.c, away.MainColor);
  // Set once: a later skin change does not repaint.
  f.clock->localSkin = &away;
  f.runner.Step();
  // The local skin is now the away one, yet the image keeps the home colour because the component
  // was already set.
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
  // The skin's arrival ends the wait, but with the opponent's rating at zero no colour is applied,
  // so the text keeps its initial white.
  EXPECT_EQ(text.c, Color::White());
}

// The player's own rank colour comes from the profile's rating through the catalogue's
// ranks, and is set even at rating 0 (unlike the opponent's).
TEST(SideColors, TheLocalSideTakesTheColourOfThePlayersRank) {
  struct Case {
    int rating;
    Color expected;
  };
  const Color low{0.8f, 0.3f, 0.2f, 1}, high{0.95f, 0.8f, 0.2f, 1};
  // The ratings sit on both sides of the first rank's limit. MaxRank is inclusive: 999 still gets
  // the low colour and 1000 the high one.
  for (const Case& c : {Case{0, low}, Case{999, low}, Case{1000, high}, Case{5000, high}}) {
    SCOPED_TRACE(c.rating);
    MatchFixture f;
    MemoryStore store;
    f.scene.SetService<SettingsStore>(&store);
    auto content = std::make_shared<Content>();
    content->ranks = {Rank{}, Rank{}};
    content->ranks[0].MaxRank = 999;
    content->ranks[0].Color = low;
    // The largest 32-bit int as the limit leaves the last rank without a practical ceiling, so
    // 5000 finds a rank too.
    content->ranks[1].MaxRank = 2147483647;
    content->ranks[1].Color = high;
    f.scene.CreateNode("ranks")->AddComponent<GameDataManager>().SetContent(content);
    auto& profiles = f.scene.CreateNode("profiles")->AddComponent<UserDataManager>();
    // The profile has to be loaded before its rating can be set on the next line.
    profiles.LoadLocalProfile();
    profiles.Profile()->rating = c.rating;
    Skin home;
    Swatch image;
    auto& rank = f.scene.CreateNode("rank")->AddComponent<ColorWithPlayerRank>();
    rank._image = &image;
    f.runner.Step();
    EXPECT_FALSE(rank.IsSet()) << "waits for the side's skin";
    // This skin is given no colour of its own. It only ends the wait; the colour expected below
    // comes from the rank.
    f.clock->localSkin = &home;
    f.runner.Step();
    EXPECT_TRUE(rank.IsSet());
    EXPECT_EQ(image.c, c.expected);
  }
}

}  // namespace
}  // namespace tavlo::testing
