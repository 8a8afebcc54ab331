// The story map, result, profile screens and the rank ladder as the player sees them, in a
// language written left to right and one written right to left, with the fonts installed
// on the machine.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/anim/animation.h"
#include "engine/platform/frame_presenter.h"
#include "engine/text/native_text_engine.h"
#include "menus/result/result_screen_view.h"
#include "profile/result_holder.h"
#include "profile/user_data_manager.h"
#include "scenes/menu_world.h"
#include "support/golden.h"

namespace tavlo::testing {
namespace {

// Opens the menu in `language`, lets `show` bring up the screen, and compares the frame
// with the golden picture NAME_LANGUAGE.png.
void CheckScreen(const std::string& name, const std::function<void(MenuWorld&)>& show) {
  auto engine = text::NativeTextEngine::Create();
  ASSERT_TRUE(engine.ok()) << engine.error();
  for (const auto& [language, tag] :
       {std::pair{Language::en_US, "en_US"}, std::pair{Language::ar, "ar"}}) {
    MemoryStore store;
    store.SetInt("language", static_cast<int>(language));
    MenuWorld w(&store);
    w.scene.SetService<text::TextEngine>(engine.value().get());
    w.Start();
    show(w);
    platform::FramePresenter presenter(w.scene);
    presenter.screen().width = 360;
    presenter.screen().height = 640;
    presenter.Invalidate();
    presenter.Draw();
    EXPECT_TRUE(
        MatchesGolden(presenter.frame(), "scenes/golden/" + name + "_" + std::string(tag) + ".png"))
        << tag;
  }
}

TEST(MenuScreensGolden, StoryMapAtTheSecondChapter) {
  CheckScreen("story_map", [](MenuWorld& w) {
    UserDataManager::Instance()->Profile()->CurrentLevel = 10;
    w.nav().GoToSubMenu(SubMenu::StoryMode);
    ASSERT_TRUE(w.Settle());
    w.runner.StepSeconds(1.5);  // the chapter's unlock has played
  });
}

// Mid-way through a story win: the level gained, the tiles of the pawns and the crown won.
TEST(MenuScreensGolden, ResultAfterAStoryWin) {
  CheckScreen("result", [](MenuWorld& w) {
    UserProfile& p = *UserDataManager::Instance()->Profile();
    p.xp = 300;
    p.SyncLevelWithXp();
    ASSERT_TRUE(UserDataManager::Instance()->SaveArmyProfile().ok());
    w.ReturnFromMatch([](ResultHolder& r) {
      r.SaveResult(true);
      r.IsStoryMode = true;
      r.SetXpDifference(75);
      r.SetPawnDifference(2);
      r.SetNewItems({"crown_rider"});
    });
    auto& view = *w.scene.FindObjectOfType<ResultScreenView>(true);
    ASSERT_TRUE(w.runner.StepUntil([&] { return view._rewardAnimation->IsPlaying(); }, 30 * 8));
    w.runner.StepSeconds(0.5);
  });
}

TEST(MenuScreensGolden, Profile) {
  CheckScreen("profile", [](MenuWorld& w) {
    UserProfile& p = *UserDataManager::Instance()->Profile();
    p.DisplayName = "Ayla";
    p.xp = 450;
    p.SyncLevelWithXp();
    p.rating = 1260;
    p.ratingHistory = {1000, 1040, 1010, 1100, 1180, 1150, 1260};
    (void)UserDataManager::Instance()->SaveArmyProfile();
    w.nav().GoToSubMenu(SubMenu::PlayerProfile);
    ASSERT_TRUE(w.Settle());
    w.runner.StepSeconds(1.0);  // the chart has drawn in
  });
}

TEST(MenuScreensGolden, RankLadder) {
  CheckScreen("rank_ladder", [](MenuWorld& w) {
    UserDataManager::Instance()->Profile()->rating = 1450;
    w.nav().GoToSubMenu(SubMenu::PlayerProfile);
    ASSERT_TRUE(w.Settle());
    w.Tap("View/Screens/PlayerProfile/RankPanel/Ranks");
    w.runner.StepSeconds(0.5);
  });
}

}  // namespace
}  // namespace tavlo::testing
