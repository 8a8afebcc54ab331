// Popups, the blur and the side menu on the real scene: an open popup takes every tap
// meant for what lies under it, a popup reopened while it closes opens for real, two
// popups share one blur, the error popup speaks the player's language and leads to the
// shop, and the side menu slides on drags past 15 pixels.
#include <gtest/gtest.h>

#include "content/localize.h"
#include "engine/core/node.h"
#include "engine/ui/text.h"
#include "menus/blur_controller.h"
#include "menus/error_popup_controller.h"
#include "menus/main_menu_selector.h"
#include "menus/popup_controller.h"
#include "menus/top_bar_controller.h"
#include "profile/profile_keys.h"
#include "scenes/menu_world.h"

namespace tavlo::testing {
namespace {

// Runs the popup, blur and side menu checks against a menu scene started for the second time over
// one store. Popups are opened through their controllers, frames are stepped so that their
// transitions can run, and taps then go in at scene paths or nodes, so the scene itself decides
// what receives them. The accessors look up the live objects at each call. The blur is a single
// shared object, so several tests read it to tell whether some popup still holds it.
class MenuPopups : public ::testing::Test {
 protected:
  // The member w is already constructed here, but it starts after first has been destroyed, so the
  // two worlds never run at once.
  void SetUp() override {
    {
      MenuWorld first(&store);
      first.Start();
    }  // past the first start's guidance
    w.Start();
    ASSERT_EQ(w.nav().CurrentSubMenu(), SubMenu::MainMenu);
  }
  PopupController& Error() { return *w.nav()._errorPopup->_popupController; }
  PopupController& Leaderboard() { return *w.nav()._leaderboardPopup; }
  BlurController& Blur() { return *w.At("BlurRoot")->GetComponent<BlurController>(); }

  // Declared before w because w keeps its address: members are destroyed in reverse order, so the
  // store outlives the world.
  MemoryStore store;
  MenuWorld w{&store};
};

TEST_F(MenuPopups, AnOpenPopupTakesEveryTapMeantForTheScreenBeneath) {
  MainMenuSelector& ring = *w.nav()._mainMenuSelector;
  for (PopupController* popup : {&Error(), &Leaderboard()}) {
    SCOPED_TRACE(popup->node().name);
    popup->Open();
    w.runner.Step(10);
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_TRUE(Blur().IsActive());
    w.Tap("View/Screens/MainMenu/Next");  // under the popup's backdrop
    w.Tap("View/TopBar/MenuButton");
    // The same wait that lets the arrow turn the ring at the end of the test, so a tap that got
    // through would show here.
    w.runner.Step(20);
    EXPECT_EQ(ring.ItemIndex(), 0) << "the arrow beneath took no tap";
    EXPECT_FALSE(TopBarController::Instance()->IsOpen());
    EXPECT_EQ(w.nav().CurrentSubMenu(), SubMenu::MainMenu);
    w.TapNode(*popup->node().Find("Panel/Close"));
    w.runner.Step(10);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(popup->node().activeSelf());
    EXPECT_FALSE(Blur().IsActive());
  }
  // The control: the same tap now moves the ring from 0 to 1, which proves that the popup held it
  // back before.
  w.Tap("View/Screens/MainMenu/Next");
  w.runner.Step(20);
  EXPECT_EQ(ring.ItemIndex(), 1) << "with the popup closed the arrow answers";
}

TEST_F(MenuPopups, APopupOpenedWhileItClosesOpensOnceTheCloseEnds) {
  PopupController& popup = Leaderboard();
  popup.Open();
  w.runner.Step(10);
  popup.Close();
  // One frame leaves the close still running. After ten the popup would be hidden and the second
  // Open an ordinary one.
  w.runner.Step();
  ASSERT_TRUE(popup.IsTransitioning());
  popup.Open();
  // Twice the usual ten frames, for the rest of the close and the opening that follows it.
  w.runner.Step(20);
  EXPECT_TRUE(popup.IsOpen());
  EXPECT_TRUE(popup.node().activeSelf()) << "open and shown, not open and hidden for good";
  EXPECT_TRUE(Blur().IsActive());
  popup.Close();
  w.runner.Step(10);
  EXPECT_FALSE(popup.node().activeSelf());
  EXPECT_FALSE(Blur().IsActive());
}

TEST_F(MenuPopups, TwoPopupsShareOneBlurUntilTheLastCloses) {
  Error().Open();
  Leaderboard().Open();
  w.runner.Step(10);
  EXPECT_EQ(Blur().Users(), 2);
  Error().Close();
  w.runner.Step(10);
  EXPECT_TRUE(Blur().IsActive()) << "the other popup still stands on it";
  EXPECT_TRUE(w.Shown("BlurRoot/Blur"));
  // No frame is stepped after this call, so the blur must be released within it.
  Leaderboard().CloseImmediate();
  EXPECT_FALSE(Blur().IsActive());
  EXPECT_FALSE(w.Shown("BlurRoot/Blur"));
}

TEST_F(MenuPopups, TheErrorPopupSpeaksThePlayersLanguageAndLeadsToTheShop) {
  ErrorPopupController& error = *ErrorPopupController::Instance();
  error.ShowError("txt_insufficientfunds", false);
  w.runner.Step(10);
  EXPECT_EQ(error.text->text, Localize("txt_insufficientfunds"));
  EXPECT_FALSE(error._shopButton->activeSelf());
  // Closed in between, so that the second call with the shop flag set starts from a hidden popup.
  Error().Close();
  w.runner.Step(10);
  error.ShowError("txt_insufficientfunds", true);
  w.runner.Step(10);
  ASSERT_TRUE(error._shopButton->activeSelf());
  w.TapNode(*error._shopButton);
  ASSERT_TRUE(w.Settle());
  w.runner.Step(10);
  EXPECT_EQ(w.nav().CurrentSubMenu(), SubMenu::Shop);
  EXPECT_FALSE(Error().IsOpen());
}

TEST_F(MenuPopups, TheSideMenuSlidesOnDragsPastFifteenPixelsAndLeadsToATab) {
  TopBarController& top = *TopBarController::Instance();
  Node* edge = w.At("View/MenuEdge");
  ASSERT_TRUE(edge->activeInHierarchy());
  const Vec2 at = w.ScreenPoint(*edge);
  w.DragBy(at, 15.0f, 1);
  w.runner.Step(20);
  EXPECT_FALSE(top.IsOpen()) << "15 pixels are not enough";
  w.DragBy(at, 16.0f, 1);
  EXPECT_TRUE(top.IsMoving());
  // If this call counted, it would turn the menu back and the IsOpen check below would fail.
  top.ToggleMenu();  // ignored while it slides
  w.runner.Step(20);
  EXPECT_TRUE(top.IsOpen());
  EXPECT_FALSE(top.IsMoving());
  EXPECT_EQ(w.store.GetInt(ProfileKeys::kMenuOpenedOnce), 1);
  EXPECT_FALSE(top.FriendHelpButton()->activeSelf());
  // The settings tab goes there and slides the menu away.
  Node* settingsTab = w.At("View/SideMenu")->Child(static_cast<size_t>(MenuTab::Settings));
  ASSERT_NE(settingsTab, nullptr);
  // The tab was picked by using the MenuTab value as a child index, so the children of SideMenu
  // must keep the order of that enum.
  w.TapNode(*settingsTab);
  ASSERT_TRUE(w.Settle());
  w.runner.Step(20);
  EXPECT_EQ(w.nav().CurrentSubMenu(), SubMenu::Settings);
  EXPECT_FALSE(top.IsOpen());
  EXPECT_EQ(top.HighlightedTab(), MenuTab::Settings);
}

}  // namespace
}  // namespace tavlo::testing
