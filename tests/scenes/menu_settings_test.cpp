// The settings screen on the real scene, by taps: music and effects act at once and are
// cached, optimised performance changes every popup's backdrop, a language redraws the
// menus in it, and all of it is kept across a restart. The account button changes nothing.
#include <gtest/gtest.h>

#include "content/localize.h"
#include "engine/audio/audio_source.h"
#include "engine/core/node.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "menus/audio_manager.h"
#include "menus/blur_controller.h"
#include "menus/popup_controller.h"
#include "menus/settings_controller.h"
#include "menus/top_bar_controller.h"
#include "profile/profile_keys.h"
#include "scenes/menu_world.h"

namespace tavlo::testing {
namespace {

// Taps the toggles and buttons of the settings screen and checks each effect twice: at once in the
// running scene, and in the store or in a second world built over it. A store declared outside the
// inner block is all that passes from one world to the next, which is how a restart is played.
// Objects fetched from the first world end with it, so the second half of such a test looks
// everything up again.
SettingsController& Settings(MenuWorld& w) {
  return *w.scene.FindObjectOfType<SettingsController>(true);
}

// Settle waits until the change of submenu is over, so the toggles can be tapped afterwards. Each
// new world has to call this again, as it starts on the main menu.
void OpenSettings(MenuWorld& w) {
  w.nav().GoToSubMenu(SubMenu::Settings);
  ASSERT_TRUE(w.Settle());
}

TEST(MenuSettings, MusicAndEffectsActAtOnceAndAreKeptAcrossARestart) {
  MemoryStore store;
  {
    MenuWorld w(&store);
    w.Start();
    OpenSettings(w);
    AudioManager& audio = *AudioManager::Instance();
    ASSERT_TRUE(audio._mainMusicSource->IsPlaying());
    // The toggle means mute: on stores 1 and stops the music. Three taps give 1, 0, 1, so the
    // music is left muted for the restart.
    w.TapNode(Settings(w)._musicToggle->node());
    EXPECT_EQ(store.GetInt(kMuteMusicKey), 1);
    EXPECT_FALSE(audio._mainMusicSource->IsPlaying()) << "music off stops it at once";
    w.TapNode(Settings(w)._musicToggle->node());
    EXPECT_EQ(store.GetInt(kMuteMusicKey), 0);
    EXPECT_TRUE(audio._mainMusicSource->IsPlaying()) << "on again starts the main track";
    w.TapNode(Settings(w)._musicToggle->node());

    w.TapNode(Settings(w)._sfxToggle->node());
    EXPECT_EQ(store.GetInt(kMuteSfxSettingKey), 1);
    // Asks for a sound while effects are muted. The manager must refuse it, so every source has to
    // be silent straight after.
    audio.PlayButtonSfx(0);
    for (const auto& source : audio._sources) EXPECT_FALSE(source->IsPlaying()) << "refused";
  }
  MenuWorld w(&store);
  w.Start();
  AudioManager& audio = *AudioManager::Instance();
  EXPECT_TRUE(audio.MusicMuted());
  EXPECT_TRUE(audio.SfxMuted());
  EXPECT_FALSE(audio._mainMusicSource->IsPlaying());
  w.nav().GoToSubMenu(SubMenu::StoryMode);
  ASSERT_TRUE(w.Settle());
  EXPECT_FALSE(audio._secondaryMusicSource->IsPlaying()) << "the map plays nothing while muted";
  OpenSettings(w);
  EXPECT_TRUE(Settings(w)._musicToggle->isOn());
  EXPECT_TRUE(Settings(w)._sfxToggle->isOn());
  EXPECT_FALSE(Settings(w)._perfToggle->isOn());
  // Turned on from the settings and checked on the map, because the map plays a second source in
  // place of the main track.
  w.TapNode(Settings(w)._musicToggle->node());
  w.nav().GoToSubMenu(SubMenu::StoryMode);
  ASSERT_TRUE(w.Settle());
  EXPECT_TRUE(audio._secondaryMusicSource->IsPlaying()) << "music on: the map's own track";
}

TEST(MenuSettings, OptimisedPerformanceOpensPopupsOverTheDarkOverlay) {
  MenuWorld w;
  w.Start();
  OpenSettings(w);
  w.TapNode(Settings(w)._perfToggle->node());
  // The presence of the key is the setting: switching off removes it instead of storing 0, so test
  // for it with HasKey and not by value.
  EXPECT_TRUE(w.store.HasKey(kOptimModeKey));
  PopupController& popup = *w.nav()._leaderboardPopup;
  popup.Open();
  w.runner.Step(10);
  EXPECT_TRUE(w.Shown("BlurRoot/Dark"));
  EXPECT_FALSE(w.Shown("BlurRoot/Blur"));
  popup.Close();
  w.runner.Step(10);
  EXPECT_FALSE(w.Shown("BlurRoot/Dark"));
  // Switched while the popup is closed; the next opening must pick the other backdrop.
  w.TapNode(Settings(w)._perfToggle->node());
  EXPECT_FALSE(w.store.HasKey(kOptimModeKey));
  popup.Open();
  w.runner.Step(10);
  EXPECT_TRUE(w.Shown("BlurRoot/Blur"));
  EXPECT_FALSE(w.Shown("BlurRoot/Dark"));
}

TEST(MenuSettings, ALanguageRedrawsTheMenusInItAndIsKeptAcrossARestart) {
  MemoryStore store;
  {
    MenuWorld w(&store);
    w.Start();
    OpenSettings(w);
    Node* grid = w.At("View/Screens/Settings/Languages");
    ASSERT_NE(grid, nullptr);
    // One child for each language, in the order of the Language enum, whose values serve as child
    // indexes below.
    ASSERT_EQ(grid->ChildCount(), static_cast<size_t>(kLanguageCount));
    EXPECT_FALSE(grid->Child(0)->Find("Unlit")->activeSelf()) << "English is the lit one";
    w.TapNode(*grid->Child(static_cast<size_t>(Language::ar)));
    w.runner.Step();
    ASSERT_TRUE(w.Settle());
    EXPECT_EQ(store.GetInt("language"), static_cast<int>(Language::ar));
    EXPECT_EQ(w.nav().CurrentSubMenu(), SubMenu::MainMenu) << "the menu scene started afresh";
    // Compared with the written-out title, not with Localize: if the language had failed to
    // change, both sides would be in English and still agree.
    EXPECT_EQ(TopBarController::Instance()->Title(), "القائمة الرئيسية");
    auto* hint = w.At("View/Screens/MainMenu/Hint")->GetComponent<ui::Text>();
    EXPECT_EQ(hint->text, Localize("txt_ring_hint"));
    // The text's style has to carry the new language along with the translated words.
    EXPECT_EQ(hint->style.language, "ar");
  }
  MenuWorld w(&store);
  w.Start();
  EXPECT_EQ(TopBarController::Instance()->Title(), Localize("txt_mainmenu_caps"));
  EXPECT_EQ(Localize("txt_mainmenu_caps"), "القائمة الرئيسية");
  OpenSettings(w);
  Node* grid = w.At("View/Screens/Settings/Languages");
  // Unlit must be hidden for Arabic and shown for all the others, so exactly one language is lit.
  for (int i = 0; i < kLanguageCount; ++i)
    EXPECT_EQ(grid->Child(static_cast<size_t>(i))->Find("Unlit")->activeSelf(),
              i != static_cast<int>(Language::ar))
        << i;
}

TEST(MenuSettings, TheAccountButtonKeepsTheStoredProfile) {
  MenuWorld w;
  w.Start();
  OpenSettings(w);
  // The whole serialized profile is kept as a string, so a change to any field would show in the
  // comparison.
  const auto before = w.store.GetString(ProfileKeys::kSerializedProfile);
  ASSERT_TRUE(before.has_value());
  Node* account = nullptr;
  // The loop does not stop at the first match: the last row that has a Button child is the one
  // tapped, so a row with a button added below it would change the target.
  for (const auto& row : w.At("View/Screens/Settings/Options")->children())
    if (Node* b = row->Find("Button")) account = b;
  ASSERT_NE(account, nullptr);
  w.TapNode(*account);
  w.runner.Step(5);
  EXPECT_EQ(w.store.GetString(ProfileKeys::kSerializedProfile), before);
  EXPECT_EQ(w.nav().CurrentSubMenu(), SubMenu::Settings) << "no reload, no logout";
}

}  // namespace
}  // namespace tavlo::testing
