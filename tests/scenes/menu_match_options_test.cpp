// The match options panel of the settings screen, on the real menu scene by taps: it
// opens from its settings row, each switch shows and stores its option, the choice is
// kept across a restart and the next match starts with it; and how it looks in a language
// written left to right and one written right to left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/localize.h"
#include "engine/core/node.h"
#include "engine/platform/frame_presenter.h"
#include "engine/text/native_text_engine.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "match/flow/flow_controller.h"
#include "match/flow/tavlo_photon_manager.h"
#include "match/view/view_settings.h"
#include "menus/match_options_controller.h"
#include "menus/popup_controller.h"
#include "scenes/game_scene.h"
#include "scenes/menu_world.h"
#include "support/golden.h"

namespace tavlo::testing {
namespace {

namespace vs = view_settings;

MatchOptionsController& Panel(MenuWorld& w) {
  return *w.scene.FindObjectOfType<MatchOptionsController>(true);
}

// Opens the settings, then the panel by a tap on its row's button.
void OpenPanel(MenuWorld& w) {
  w.nav().GoToSubMenu(SubMenu::Settings);
  ASSERT_TRUE(w.Settle());
  Node* button = nullptr;
  for (const auto& row : w.At("View/Screens/Settings/Options")->children())
    if (row->Find("Label")->GetComponent<ui::Text>()->text == Localize("txt_menu_match_options"))
      button = row->Find("Button");
  ASSERT_NE(button, nullptr) << "a settings row leads to the match options";
  w.TapNode(*button);
  w.runner.Step(10);
  ASSERT_TRUE(Panel(w).popup->IsOpen());
}

ui::Toggle* SwitchOf(MenuWorld& w, const std::string& key) {
  for (const auto& o : Panel(w).options)
    if (o.key == key) return o.toggle.Get();
  return nullptr;
}

TEST(MenuMatchOptions, EachSwitchStoresItsOptionKeptAcrossARestartAndReadByTheNextMatch) {
  MemoryStore store;
  {
    MenuWorld w(&store);
    w.Start();
    OpenPanel(w);
    MatchOptionsController& panel = Panel(w);
    ASSERT_EQ(panel.options.size(), std::size(vs::kAll)) << "every option has its switch";
    // Every switch is labelled in the interface language and starts at the match's default.
    for (const auto& o : panel.options) {
      ui::Toggle* t = o.toggle.Get();
      ASSERT_NE(t, nullptr) << o.key;
      const auto* label = t->node().parent()->Find("Label")->GetComponent<ui::Text>();
      EXPECT_FALSE(label->text.empty()) << o.key;
      EXPECT_EQ(label->text.rfind("txt_", 0), std::string::npos) << o.key << " has its text";
      EXPECT_EQ(t->isOn(), o.defaultValue != 0) << o.key;
    }
    // Each tap flips one option and stores it at once.
    for (const auto& o : panel.options) {
      w.TapNode(o.toggle->node());
      EXPECT_EQ(store.GetInt(o.key), o.defaultValue != 0 ? 0 : 1) << o.key;
    }
    w.PressBack();
    w.runner.Step(10);
    EXPECT_FALSE(panel.popup->IsOpen()) << "the back key closes the panel";
    EXPECT_EQ(w.nav().CurrentSubMenu(), SubMenu::Settings);
  }
  // A fresh start shows what was chosen.
  MenuWorld w(&store);
  w.Start();
  OpenPanel(w);
  for (const auto& o : Panel(w).options)
    EXPECT_EQ(o.toggle->isOn(), o.defaultValue == 0) << o.key << " kept";
  // Haptics back on; then the next match reads the options (the training match: slow
  // practice applies there, left-handed moves the skill button to the other side).
  w.TapNode(SwitchOf(w, vs::kHaptics)->node());
  EXPECT_EQ(store.GetInt(vs::kHaptics), 1);
  w.scene.LoadSceneNow(kGameSceneName);
  w.runner.Step();
  // Past the intro cards (each waits for a tap) and the countdown, play runs at half speed.
  const Vec2 centre{static_cast<float>(w.screen.width) * 0.5f,
                    static_cast<float>(w.screen.height) * 0.5f};
  bool slow = false;
  for (int frame = 0; frame < 30 * 20 && !slow; ++frame) {
    if (frame % 20 == 0) w.runner.Tap(centre);
    w.runner.Step();
    slow = FlowController::Instance()->LogicTimeScale() == 0.5f;
  }
  EXPECT_TRUE(slow);
  EXPECT_GT(w.scene.FindNode("SkillButton")->localPosition.x, 0.0f);
}

TEST(MenuMatchOptions, AFailedStoreLeavesTheSwitchShowingWhatIsKept) {
  MenuWorld w;
  w.Start();
  OpenPanel(w);
  ui::Toggle* reduced = SwitchOf(w, vs::kReducedMotion);
  w.store.FailWrites(true);
  w.TapNode(reduced->node());
  EXPECT_FALSE(w.store.HasKey(vs::kReducedMotion));
  EXPECT_FALSE(reduced->isOn()) << "the switch does not claim an option that was not kept";
}

// The panel as a player sees it, with the fonts installed on the machine.
TEST(MenuMatchOptionsGolden, ThePanelInEnglishAndArabic) {
  auto engine = text::NativeTextEngine::Create();
  ASSERT_TRUE(engine.ok()) << engine.error();
  for (const auto& [language, file] : {std::pair{Language::en_US, "match_options_en_US.png"},
                                       std::pair{Language::ar, "match_options_ar.png"}}) {
    MemoryStore store;
    store.SetInt("language", static_cast<int>(language));
    store.SetInt(vs::kLeftHanded, 1);  // one switch on, one off by default, one on by default
    MenuWorld w(&store);
    w.scene.SetService<text::TextEngine>(engine.value().get());
    w.Start();
    OpenPanel(w);
    w.runner.Step(20);
    platform::FramePresenter presenter(w.scene);
    presenter.screen().width = 360;
    presenter.screen().height = 640;
    presenter.Invalidate();
    presenter.Draw();
    EXPECT_TRUE(MatchesGolden(presenter.frame(), std::string("scenes/golden/") + file));
  }
}

}  // namespace
}  // namespace tavlo::testing
