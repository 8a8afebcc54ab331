// A menu popup opens over a blurred picture of the screen beneath it, drawn frame after
// frame as the player sees it, not over black.
#include <gtest/gtest.h>

#include "engine/platform/frame_presenter.h"
#include "engine/text/native_text_engine.h"
#include "menus/popup_controller.h"
#include "scenes/menu_world.h"
#include "support/golden.h"

namespace tavlo::testing {
namespace {

int Luma(uint32_t rgba) {
  return static_cast<int>((rgba & 0xFF) + ((rgba >> 8) & 0xFF) + ((rgba >> 16) & 0xFF)) / 3;
}

TEST(MenuPopupBackdrop, TheLeaderboardOpensOverTheBlurredMainMenu) {
  auto engine = text::NativeTextEngine::Create();
  ASSERT_TRUE(engine.ok()) << engine.error();
  MemoryStore store;
  MenuWorld w(&store);
  w.scene.SetService<text::TextEngine>(engine.value().get());
  platform::FramePresenter presenter(w.scene);
  presenter.screen().width = 360;
  presenter.screen().height = 640;
  const auto stepAndDraw = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      w.runner.Step();
      presenter.Draw();
    }
  };
  w.Start();
  stepAndDraw(3);
  // The training card, gold, in the middle of the main menu: it shows through the blur.
  const uint32_t card = PixelAt(presenter.frame(), 180, 200);
  ASSERT_GT(Luma(card), 100);
  w.nav()._leaderboardPopup->Open();
  stepAndDraw(20);  // the popup has come in
  ASSERT_TRUE(w.nav()._leaderboardPopup->IsOpen());
  // Above the panel the card is blurred and dimmed, not gone.
  const uint32_t behind = PixelAt(presenter.frame(), 180, 195);
  EXPECT_GT(Luma(behind), Luma(card) / 3) << std::hex << behind;
  EXPECT_TRUE(MatchesGolden(presenter.frame(), "scenes/golden/leaderboard_popup.png"));
}

}  // namespace
}  // namespace tavlo::testing
