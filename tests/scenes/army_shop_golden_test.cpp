// The army screen and the shop as the player sees them, in a language written left to
// right and one written right to left, with the fonts installed on the machine: the
// army's knight card with points to spend, its king with a crown not yet owned, and the
// shop's list with the purchase dialog open over it.
#include <gtest/gtest.h>

#include "engine/platform/frame_presenter.h"
#include "engine/text/native_text_engine.h"
#include "profile/user_data_manager.h"
#include "scenes/army_shop_world.h"
#include "support/golden.h"

namespace tavlo::testing {
namespace {

void ExpectShot(MenuWorld& w, const std::string& file) {
  platform::FramePresenter presenter(w.scene);
  presenter.screen().width = 360;
  presenter.screen().height = 640;
  presenter.Invalidate();
  presenter.Draw();
  EXPECT_TRUE(MatchesGolden(presenter.frame(), "scenes/golden/" + file)) << file;
}

TEST(ArmyShopGolden, TheArmyAndTheShopInEnglishAndArabic) {
  auto engine = text::NativeTextEngine::Create();
  ASSERT_TRUE(engine.ok()) << engine.error();
  for (const auto& [language, tag] :
       {std::pair{Language::en_US, "en_US"}, std::pair{Language::ar, "ar"}}) {
    SCOPED_TRACE(tag);
    ArmyShopWorld game(FiftyPawnContent(), language, [&](MenuWorld& w) {
      w.scene.SetService<text::TextEngine>(engine.value().get());
    });
    MenuWorld& w = game.w();
    game.Profile().level = 4;
    game.Profile().KnightSpeed = 2;
    game.Profile().PawnCount = 120;
    (void)UserDataManager::Instance()->SaveArmyProfile();
    game.GoTo(SubMenu::Army);
    w.Tap("View/Screens/Army/Next");
    w.runner.Step(20);
    ExpectShot(w, std::string("army_knight_") + tag + ".png");
    for (int i = 0; i < 4; ++i) {
      w.Tap("View/Screens/Army/Next");
      w.runner.Step(20);
    }
    w.Tap("View/Screens/Army/Crowns/Next");
    w.runner.Step(20);
    ExpectShot(w, std::string("army_king_") + tag + ".png");

    game.GoTo(SubMenu::Shop);
    ExpectShot(w, std::string("shop_") + tag + ".png");
    w.TapNode(*game.ShowOffer("crown_swift"));
    w.runner.Step(20);
    ExpectShot(w, std::string("shop_purchase_") + tag + ".png");
  }
}

}  // namespace
}  // namespace tavlo::testing
