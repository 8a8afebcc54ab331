// Golden images of the menus, drawn with the installed fonts in English and in Arabic:
// the main menu, the settings, the side menu open, a popup over the blur and the error
// popup; the match screen's card and play, so its labels are seen to fit. And a window
// resized to nothing and back draws the menu again.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/string_database.h"
#include "content/types.h"
#include "engine/platform/frame_presenter.h"
#include "engine/text/native_text_engine.h"
#include "match/flow/flow_controller.h"
#include "match/flow/game_parameter.h"
#include "match/flow/in_game_intro.h"
#include "match/flow/in_game_objective_controller.h"
#include "match/flow/tavlo_photon_manager.h"
#include "menus/error_popup_controller.h"
#include "menus/popup_controller.h"
#include "menus/top_bar_controller.h"
#include "scenes/menu_world.h"
#include "support/golden.h"

namespace tavlo::testing {
namespace {

class MenuGolden : public ::testing::TestWithParam<Language> {
 protected:
  static void SetUpTestSuite() {
    auto created = text::NativeTextEngine::Create();
    ASSERT_TRUE(created.ok()) << created.error();
    fonts_ = std::move(created.value());
  }
  static void TearDownTestSuite() { fonts_.reset(); }

  void SetUp() override {
    {
      MenuWorld first(&store);
      first.Start();
    }  // past the first start's guidance
    store.SetInt("language", static_cast<int>(GetParam()));
    world = std::make_unique<MenuWorld>(&store);
    world->scene.SetService<text::TextEngine>(fonts_.get());
    presenter = std::make_unique<platform::FramePresenter>(world->scene);
    presenter->screen() = {360, 640};
    world->Start();
    Frames(30);
  }
  void TearDown() override {
    presenter.reset();
    world.reset();
  }
  // Steps and draws, as a window does, so a popup's blur has a frame to blur.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      world->runner.Step();
      presenter->Draw();
    }
  }
  const gfx::ImageRGBA& Shot() {
    presenter->Invalidate();
    presenter->Draw();
    return presenter->frame();
  }
  std::string Golden(const std::string& what) const {
    return "scenes/golden/menu_" + what + "_" + LanguageName(GetParam()) + ".png";
  }

  static inline std::unique_ptr<text::NativeTextEngine> fonts_;
  MemoryStore store;
  std::unique_ptr<MenuWorld> world;
  std::unique_ptr<platform::FramePresenter> presenter;
};

TEST_P(MenuGolden, MainMenuSettingsSideMenuPopupAndError) {
  MenuWorld& w = *world;
  ASSERT_EQ(w.nav().CurrentSubMenu(), SubMenu::MainMenu);
  EXPECT_TRUE(MatchesGolden(Shot(), Golden("main")));

  TopBarController::Instance()->ToggleMenu();
  Frames(20);
  ASSERT_TRUE(TopBarController::Instance()->IsOpen());
  EXPECT_TRUE(MatchesGolden(Shot(), Golden("side_menu")));
  TopBarController::Instance()->Close();
  Frames(20);

  w.nav().GoToSubMenu(SubMenu::Settings);
  Frames(20);
  EXPECT_TRUE(MatchesGolden(Shot(), Golden("settings")));

  w.nav()._leaderboardPopup->Open();
  Frames(15);
  EXPECT_TRUE(MatchesGolden(Shot(), Golden("popup")));
  w.nav()._leaderboardPopup->Close();
  Frames(15);

  ErrorPopupController::Instance()->ShowError("txt_insufficientfunds", true);
  Frames(15);
  EXPECT_TRUE(MatchesGolden(Shot(), Golden("error")));
}

// The two-player screen: black's choices and the boards, mirrored in Arabic.
TEST_P(MenuGolden, TwoPlayersScreen) {
  world->nav().GoToSubMenu(SubMenu::TwoPlayers);
  Frames(20);
  ASSERT_EQ(world->nav().CurrentSubMenu(), SubMenu::TwoPlayers);
  EXPECT_TRUE(MatchesGolden(Shot(), Golden("two_players")));
}

// The board screen as the menus open it, in the same fonts and languages: a level's first
// card, then play with the objective bar, the undo button and the countdown's end.
TEST_P(MenuGolden, MatchCardAndPlay) {
  MenuWorld& w = *world;
  w.objects.parameter->LevelData = ShippedMenuContent()->FindLevel("c1_first_steps");
  ASSERT_NE(w.objects.parameter->LevelData, nullptr);
  w.scene.LoadSceneNow(kGameSceneName);
  auto objectives = [&] { return w.scene.FindObjectOfType<InGameObjectiveController>(true); };
  ASSERT_TRUE(
      w.runner.StepUntil([&] { return objectives() && objectives()->CurrentCard(); }, 30 * 10));
  Frames(30);
  EXPECT_TRUE(MatchesGolden(Shot(), Golden("match_card")));

  auto playing = [] {
    return FlowController::Instance() && !FlowController::Instance()->GamePaused();
  };
  for (int i = 0; i < 30 * 30 && !playing(); ++i) {
    if (InGameIntro* card = objectives()->CurrentCard()) card->OnDismiss();
    Frames(1);
  }
  ASSERT_TRUE(playing());
  Frames(15);
  EXPECT_TRUE(MatchesGolden(Shot(), Golden("match_play")));
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuGolden, ::testing::Values(Language::en_US, Language::ar),
                         [](const auto& p) { return std::string(LanguageName(p.param)); });

// A menu left open costs nothing: once the front card has done breathing, no frame changes.
TEST(MenuWindow, TheMainMenuAtRestDrawsNoFrame) {
  MemoryStore store;
  {
    MenuWorld first(&store);
    first.Start();
  }  // past the first start's guidance
  MenuWorld w(&store);
  platform::FramePresenter presenter(w.scene);
  presenter.screen() = {360, 640};
  w.Start();
  ASSERT_EQ(w.nav().CurrentSubMenu(), SubMenu::MainMenu);
  int changed = 0;
  for (int i = 0; i < 30 * 6; ++i) {
    w.runner.Step();
    if (presenter.Draw()) ++changed;
  }
  EXPECT_GT(changed, 30);  // it breathed
  for (int i = 0; i < 30 * 5; ++i) {
    w.runner.Step();
    EXPECT_FALSE(presenter.Draw()) << "frame " << i << " of the rest";
  }
}

TEST(MenuWindow, ResizedToNothingAndBackDrawsTheSameMenu) {
  MenuWorld w;
  platform::FramePresenter presenter(w.scene);
  presenter.screen() = {360, 640};
  w.Start();
  w.runner.Step(30);
  presenter.Invalidate();
  presenter.Draw();
  const gfx::ImageRGBA before = presenter.frame();
  presenter.screen() = {0, 0};  // minimised
  for (int i = 0; i < 5; ++i) {
    w.runner.Step();
    presenter.Draw();
  }
  presenter.screen() = {360, 640};
  w.runner.Step();
  presenter.Invalidate();
  presenter.Draw();
  const gfx::ImageRGBA& after = presenter.frame();
  ASSERT_EQ(after.width, 360);
  ASSERT_EQ(after.height, 640);
  // The top bar, which nothing moves, is drawn as it was (the front mode card bobs).
  const size_t bar = 360u * 60u * 4u;
  EXPECT_TRUE(std::equal(after.rgba.begin(), after.rgba.begin() + bar, before.rgba.begin()));
}

}  // namespace
}  // namespace tavlo::testing
