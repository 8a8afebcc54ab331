// The story map, result, profile screens and the rank ladder as the player sees them, in a
// language written left to right and one written right to left, with the fonts installed
// on the machine.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/platform/frame_presenter.h"
#include "engine/text/native_text_engine.h"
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

}  // namespace
}  // namespace tavlo::testing
