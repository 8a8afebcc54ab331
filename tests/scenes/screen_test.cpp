// Golden images of the match screen at a few moments: the countdown, play with pieces on
// their way and cooldown rings turning, the round banner and the outro.
#include <gtest/gtest.h>

#include "content/content_loader.h"
#include "engine/platform/frame_presenter.h"
#include "match/flow/flow_controller.h"
#include "match/flow/in_game_intro.h"
#include "match/flow/in_game_objective_controller.h"
#include "scenes/headless_match.h"
#include "support/fake_text_engine.h"
#include "support/golden.h"

namespace tavlo::testing {
namespace {

std::shared_ptr<const Content> ShippedContent() {
  static std::shared_ptr<const Content> content =
      LoadContentDirectory(std::string(TAVLO_SOURCE_DIR) + "/assets/content").content;
  return content;
}

// The scripts order the black side too, so it plays without its computer mind.
constexpr bool kNoOpponent = false;

class Screens : public ::testing::Test {
 protected:
  void SetUp() override {
    auto opened =
        HeadlessMatch::Open(ShippedContent(), "training_open", 3, 1.0 / 30.0, kNoOpponent);
    ASSERT_TRUE(opened.ok()) << opened.error();
    match = std::move(opened.value());
    match->scene().SetService<text::TextEngine>(&textEngine);
    presenter = std::make_unique<platform::FramePresenter>(match->scene());
    presenter->screen().width = 360;
    presenter->screen().height = 640;
  }
  void TearDown() override {
    presenter.reset();
    match.reset();
  }
  const gfx::ImageRGBA& Shot() {
    presenter->Invalidate();
    presenter->Draw();
    return presenter->frame();
  }

  FakeTextEngine textEngine;
  std::unique_ptr<HeadlessMatch> match;
  std::unique_ptr<platform::FramePresenter> presenter;
};

TEST_F(Screens, CountdownPlayBannerAndOutro) {
  HeadlessMatch& m = *match;
  // The countdown, a second in: every piece on its cell.
  ASSERT_TRUE(m.runner().StepUntil([&] { return m.Flow() && m.Flow()->IsInit(); }, 30 * 20));
  m.StepSeconds(1.0);
  EXPECT_TRUE(MatchesGolden(Shot(), "scenes/golden/screen_countdown.png"));

  // Play: a queen on its way, a pawn cooling down.
  ASSERT_TRUE(m.WaitForPlay());
  ASSERT_TRUE(m.Order("Pawn4white", 4, 3));
  m.StepSeconds(1.5);
  ASSERT_TRUE(m.Order("Queen0white", 7, 4));
  ASSERT_TRUE(m.Order("Pawn3black", 3, 4));
  m.StepSeconds(0.5);
  EXPECT_TRUE(MatchesGolden(Shot(), "scenes/golden/screen_play.png"));

  // The round banner after the black king falls.
  m.StepSeconds(7.5);
  ASSERT_TRUE(m.Order("Queen0white", 5, 6));
  m.StepSeconds(8.0);
  ASSERT_TRUE(m.Order("Queen0white", 4, 7));
  ASSERT_TRUE(m.runner().StepUntil([&] { return !m.Playing(); }, 30 * 5));
  m.runner().Step(10);
  EXPECT_TRUE(MatchesGolden(Shot(), "scenes/golden/screen_banner.png"));
}

TEST(ScreenTaps, ATapOnAnIntroCardMovesToTheNextOne) {
  auto opened = HeadlessMatch::Open(ShippedContent(), "c1_first_steps", 3);
  ASSERT_TRUE(opened.ok());
  HeadlessMatch& m = *opened.value();
  auto* objectives = m.scene().FindObjectOfType<InGameObjectiveController>(true);
  ASSERT_TRUE(m.runner().StepUntil([&] { return objectives->CurrentCard() != nullptr; }, 30 * 10));
  InGameIntro* first = objectives->CurrentCard();
  m.runner().Step(30);  // the card's in-animation
  ASSERT_EQ(objectives->CurrentCard(), first) << "a card waits for its tap";
  m.runner().Tap({360, 640});  // the screen's centre, in pixels (720 x 1280)
  ASSERT_TRUE(m.runner().StepUntil(
      [&] { return objectives->CurrentCard() && objectives->CurrentCard() != first; }, 30 * 2));
}

TEST_F(Screens, OutroOfAWonMatch) {
  presenter.reset();  // the presenter goes before the scene it draws
  match.reset();
  auto opened = HeadlessMatch::Open(ShippedContent(), "c1_first_steps", 3, 1.0 / 30.0, kNoOpponent);
  ASSERT_TRUE(opened.ok());
  match = std::move(opened.value());
  match->scene().SetService<text::TextEngine>(&textEngine);
  presenter = std::make_unique<platform::FramePresenter>(match->scene());
  presenter->screen().width = 360;
  presenter->screen().height = 640;
  HeadlessMatch& m = *match;
  // The level is won in two rounds; the tower takes the king in each. The second round's
  // first order waits for the first king to fall: given before, it would go to the tower
  // on its way there.
  ASSERT_TRUE(m.PlayScript({{0.5, "Tower0white", 0, 7}, {7.5, "Tower0white", 4, 7}}));
  ASSERT_TRUE(m.PlayScript({{3.0, "Tower0white", 0, 7}, {7.5, "Tower0white", 4, 7}}));
  auto* objectives = m.scene().FindObjectOfType<InGameObjectiveController>(true);
  ASSERT_TRUE(m.runner().StepUntil([&] { return objectives->IsOutroWaiting(); }, 30 * 10));
  m.runner().Step(15);
  EXPECT_TRUE(MatchesGolden(Shot(), "scenes/golden/screen_outro.png"));
}

}  // namespace
}  // namespace tavlo::testing
