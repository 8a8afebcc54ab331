// Navigation through every screen of the real menu scene: what the top bar, the back
// button, the music and the tap blocker show on each, the back button and the device's
// back key, and transitions that overlap or play no clip.
#include <gtest/gtest.h>

#include "content/localize.h"
#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/node.h"
#include "menus/audio_manager.h"
#include "menus/popup_controller.h"
#include "menus/top_bar_controller.h"
#include "profile/user_data_manager.h"
#include "scenes/menu_world.h"

namespace tavlo::testing {
namespace {

// Names the one source expected to play: Main is the main music source, Map the secondary one, and
// the other must then be silent.
enum class Music { Main, Map };

// What the menu must show once it has settled on a screen reached from the main menu.
struct Row {
  SubMenu menu;
  const char* title;  // text key, "" for none, or "@" for the player's name
  MenuTab tab;
  bool back;
  Music music;
};

// From the main menu to each screen and back.
const Row kRows[] = {
    {SubMenu::Army, "txt_armyupgrades_caps", MenuTab::Army, true, Music::Main},
    {SubMenu::Shop, "txt_pawnshop_caps", MenuTab::Shop, true, Music::Main},
    {SubMenu::GameSelection, "", MenuTab::None, true, Music::Main},
    {SubMenu::Settings, "txt_settings_caps", MenuTab::Settings, true, Music::Main},
    {SubMenu::WinResult, "", MenuTab::None, true, Music::Main},  // unchanged: main played
    {SubMenu::LevelUp, "", MenuTab::None, true, Music::Main},
    {SubMenu::Challenge, "", MenuTab::None, true, Music::Main},
    {SubMenu::PlayerProfile, "@", MenuTab::None, true, Music::Main},
    {SubMenu::Login, "", MenuTab::None, true, Music::Main},
    {SubMenu::LoseResult, "", MenuTab::None, true, Music::Main},
    {SubMenu::Training, "txt_training_caps", MenuTab::None, true, Music::Main},
    {SubMenu::StoryMode, "txt_adventure_caps", MenuTab::Adventure, true, Music::Map},
    {SubMenu::OnlineMenu, "txt_ranked_caps", MenuTab::Adventure, true, Music::Main},
    {SubMenu::FriendInvite, "txt_ranked_caps", MenuTab::Adventure, true, Music::Main},
};

// An empty handle counts as silent, so callers need no null check of their own.
bool Playing(const Handle<AudioSource>& s) {
  return s && s->IsPlaying();
}

// Exactly the current screen shows, and nothing holds taps.
void ExpectSettledOn(MenuWorld& w, SubMenu menu) {
  EXPECT_EQ(w.nav().CurrentSubMenu(), menu);
  EXPECT_FALSE(w.nav().IsTransitionning());
  EXPECT_FALSE(w.Shown("InputBlocker")) << "the blocker is gone";
  // Goes through every screen rather than just the expected one, so a screen left showing by an
  // earlier navigation is caught too.
  for (int i = 0; i < kSubMenuCount; ++i) {
    Animation* screen = w.nav().ScreenAnimation(static_cast<SubMenu>(i));
    // Some screens, such as LevelUp, have no object to look at. When one of those is current, the
    // loop still proves that no other screen shows.
    if (!screen) continue;
    EXPECT_EQ(screen->node().activeInHierarchy(), i == static_cast<int>(menu))
        << screen->node().name << " while on " << SubMenuName(menu);
  }
}

class MenuNavigation : public ::testing::Test {
 protected:
  void SetUp() override {
    // Stored before Start, so the menu finds the key already there when it comes up. The tests
    // rely on beginning at the main menu, which the assertion below confirms.
    w.store.SetInt("MenuOpenedOnce", 1);
    w.Start();
    ASSERT_EQ(w.nav().CurrentSubMenu(), SubMenu::MainMenu);
  }
  MenuWorld w;
};

TEST_F(MenuNavigation, EveryScreenShowsItsTitleTabBackButtonAndMusic) {
  AudioManager& audio = *AudioManager::Instance();
  // Each pass leaves from the main menu and ends back on it, so the rows don't depend on each
  // other or on their order.
  for (const Row& row : kRows) {
    SCOPED_TRACE(SubMenuName(row.menu));
    w.nav().GoToSubMenu(row.menu);
    // Checked before any frame is stepped: the navigation call itself must start the transition
    // and raise the blocker.
    EXPECT_TRUE(w.nav().IsTransitionning());
    EXPECT_TRUE(w.Shown("InputBlocker")) << "taps wait while screens change";
    ASSERT_TRUE(w.Settle());
    ExpectSettledOn(w, row.menu);
    const TopBarController& top = *TopBarController::Instance();
    // "@" is tested first because it is a marker, not a text key, and must not reach Localize. An
    // empty title stays empty; anything else is looked up in the current language.
    const std::string title = std::string(row.title) == "@"
                                  ? UserDataManager::Instance()->Profile()->DisplayName
                              : *row.title ? Localize(row.title)
                                           : "";
    EXPECT_EQ(top.Title(), title);
    EXPECT_EQ(top.HighlightedTab(), row.tab);
    EXPECT_EQ(w.nav().BackButtonActive(), row.back);
    EXPECT_EQ(w.Shown("View/BackButton"), row.back);
    // Both sources are checked on each row, so a change of music that starts one without stopping
    // the other fails.
    EXPECT_EQ(Playing(audio._mainMusicSource), row.music == Music::Main);
    EXPECT_EQ(Playing(audio._secondaryMusicSource), row.music == Music::Map);

    // The back button leads to the main menu, bar the friend invitation screen.
    w.Tap("View/BackButton");
    ASSERT_TRUE(w.Settle());
    // This screen returns to the online menu it belongs to, so it takes a second tap to reach the
    // main menu.
    if (row.menu == SubMenu::FriendInvite) {
      ExpectSettledOn(w, SubMenu::OnlineMenu);
      w.Tap("View/BackButton");
      ASSERT_TRUE(w.Settle());
    }
    ExpectSettledOn(w, SubMenu::MainMenu);
    EXPECT_FALSE(w.nav().BackButtonActive());
    EXPECT_EQ(top.Title(), Localize("txt_mainmenu_caps"));
    EXPECT_TRUE(Playing(audio._mainMusicSource));
  }
  EXPECT_TRUE(w.runner.log().Contains("Go to : FriendInvite"));
}

// Walks the same rows as the test above, but with the device's key in place of a tap on the
// button. The key must do what the button does, and quit only where there is no button to press.
TEST_F(MenuNavigation, TheBackKeyPressesTheBackButtonAndQuitsFromTheMainMenu) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(SubMenuName(row.menu));
    w.nav().GoToSubMenu(row.menu);
    ASSERT_TRUE(w.Settle());
    w.PressBack();
    ASSERT_TRUE(w.Settle());
    if (row.menu == SubMenu::FriendInvite) {
      EXPECT_EQ(w.nav().CurrentSubMenu(), SubMenu::OnlineMenu);
      w.PressBack();
      ASSERT_TRUE(w.Settle());
    }
    EXPECT_EQ(w.nav().CurrentSubMenu(), SubMenu::MainMenu);
    // Checked on each pass, so the row that caused a wrong quit is named in the trace.
    EXPECT_FALSE(w.device.quitRequested) << "a back key that pressed the button does not quit";
  }
  // The loop has ended on the main menu, where the back button is inactive, so this press has
  // nothing to go back to and asks to quit.
  w.PressBack();
  EXPECT_TRUE(w.device.quitRequested);
  EXPECT_TRUE(w.runner.log().Contains("QUIT"));
}

TEST_F(MenuNavigation, TheBackKeyUnderAPopupClosesThePopupOnly) {
  w.nav().GoToSubMenu(SubMenu::Settings);
  ASSERT_TRUE(w.Settle());
  PopupController* popup = w.nav()._leaderboardPopup.Get();
  popup->Open();
  // Gives the popup some frames to open before the key is pressed, as a player would see it.
  w.runner.Step(10);
  w.PressBack();
  w.runner.Step(10);
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_EQ(w.nav().CurrentSubMenu(), SubMenu::Settings) << "the screen beneath stays";

  // On the main menu the key closes the popup instead of quitting.
  w.Tap("View/BackButton");
  ASSERT_TRUE(w.Settle());
  popup->Open();
  w.runner.Step(10);
  w.PressBack();
  w.runner.Step(10);
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_FALSE(w.device.quitRequested);
}

TEST_F(MenuNavigation, ArmyToShopPlaysBothClipsAndTellsTheScreensInOrder) {
  w.nav().GoToSubMenu(SubMenu::Army);
  ASSERT_TRUE(w.Settle());
  Animation* army = w.nav().ScreenAnimation(SubMenu::Army);
  Animation* shop = w.nav().ScreenAnimation(SubMenu::Shop);
  w.nav().GoToSubMenu(SubMenu::Shop);
  // No frame has been stepped since the call, so both clips must start at once and run side by
  // side, not one after the other.
  EXPECT_TRUE(army->IsPlaying("ArmyOut"));
  EXPECT_TRUE(shop->IsPlaying("ShopIn"));
  int frames = 0;
  while (army->IsPlaying() || shop->IsPlaying()) {
    EXPECT_TRUE(army->node().activeInHierarchy()) << "the left screen shows until both end";
    w.runner.Step();
    // Bounds the loop, so a clip that never ends fails the test instead of hanging it.
    ASSERT_LT(++frames, 60);
  }
  w.runner.Step(0);
  EXPECT_FALSE(army->node().activeInHierarchy())
      << "hidden on the first frame in which neither clip plays";
  EXPECT_TRUE(w.nav().BackButtonActive());
}

TEST_F(MenuNavigation, ANavigationWithoutClipsOrStartedMidTransitionEndsCleanly) {
  // No screen object on either side: nothing ever plays, and still the blocker goes.
  w.nav().GoToSubMenu(SubMenu::LevelUp);
  // Settling here first makes LevelUp the screen being left, so that neither side of the next
  // navigation has a clip.
  ASSERT_TRUE(w.Settle());
  w.nav().GoToSubMenu(SubMenu::LoseResult);
  EXPECT_TRUE(w.Shown("InputBlocker"));
  // One frame is enough: with no clip to wait for, the transition ends at the first check.
  w.runner.Step();
  ExpectSettledOn(w, SubMenu::LoseResult);

  // A second navigation while the first animates: only the newest screen stays.
  w.nav().GoToSubMenu(SubMenu::Army);
  // Only a couple of frames pass between these calls, so Army and Shop are both cut off on their
  // way in. The final check then needs both hidden, not just Settings showing.
  w.runner.Step(2);
  w.nav().GoToSubMenu(SubMenu::Shop);
  w.runner.Step(1);
  w.nav().GoToSubMenu(SubMenu::Settings);
  ASSERT_TRUE(w.Settle());
  ExpectSettledOn(w, SubMenu::Settings);
}

TEST_F(MenuNavigation, NamesThatAreNoScreenChangeNothing) {
  // A valid name goes first, which shows that lookup by text works and gives the bad names a
  // screen other than the main menu to leave unchanged.
  w.nav().GoToSubMenu(std::string_view("Shop"));
  ASSERT_TRUE(w.Settle());
  EXPECT_EQ(w.nav().CurrentSubMenu(), SubMenu::Shop);
  // Near misses: wrong case, nothing at all, a trailing space and a number. Names have to match
  // exactly, with no trimming or case folding.
  for (const char* bad : {"shop", "", "Shop ", "99"}) {
    w.nav().GoToSubMenu(std::string_view(bad));
    EXPECT_EQ(w.nav().CurrentSubMenu(), SubMenu::Shop) << bad;
  }
  // A refused name leaves an error in the log, so a mistyped screen name can be noticed even
  // though the menu stays put.
  EXPECT_TRUE(w.runner.log().Contains(LogLevel::Error, "names no screen"));
}

}  // namespace
}  // namespace tavlo::testing
