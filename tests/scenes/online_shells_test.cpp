// The online shells in the real menu scene, opened as a player opens them: each shows its
// "needs a connection" notice and the way back, and none waits, queues or sends; the back
// key still quits from the main menu afterwards.
#include <gtest/gtest.h>

#include <functional>

#include "content/localize.h"
#include "engine/core/node.h"
#include "engine/ui/text.h"
#include "menus/online_shells.h"
#include "menus/popup_controller.h"
#include "menus/sub_menu.h"
#include "online/challenge_registry.h"
#include "online/offline_matchmaking.h"
#include "online/online_connection.h"
#include "scenes/menu_world.h"

namespace tavlo::testing {
namespace {

void OpenSideMenuTab(MenuWorld& w, MenuTab tab) {
  w.Tap("View/TopBar/MenuButton");
  w.runner.Step(30);  // the side menu slides in
  w.TapNode(*w.At("View/SideMenu")->Child(static_cast<size_t>(tab)));
  w.runner.Step();
}

void TurnRingTo(MenuWorld& w, int item) {
  for (int i = 0; i < item; ++i) {
    w.Tap("View/Screens/MainMenu/Next");
    w.runner.Step(30);
  }
  w.Tap("View/Screens/MainMenu/Ring");
}

struct Shell {
  const char* name;
  std::function<void(MenuWorld&)> open;
  const char* notice;  // path of the notice under the menu's root
  const char* textKey;
  const char* wayBack;  // the control that leads back, under the notice
  SubMenu backTo;
};

const Shell kShells[] = {
    {"ranked matchmaking", [](MenuWorld& w) { TurnRingTo(w, 2); }, "View/Screens/OnlineMenu/Notice",
     "txt_online_unavailable", "Back", SubMenu::MainMenu},
    {"friend invite", [](MenuWorld& w) { TurnRingTo(w, 3); }, "View/Screens/FriendInvite/Notice",
     "txt_friends_unavailable", "Back", SubMenu::OnlineMenu},
    // No control leads to the challenge screen; the navigator's named form reaches it.
    {"friend challenge", [](MenuWorld& w) { w.nav().GoToSubMenu("Challenge"); },
     "View/Screens/Challenge/Notice", "txt_challenge_unavailable", "Back", SubMenu::MainMenu},
    {"leaderboard", [](MenuWorld& w) { OpenSideMenuTab(w, MenuTab::Leaderboard); },
     "Popups/LeaderboardPopup/Panel", "txt_leaderboard_unavailable", "Close", SubMenu::MainMenu},
    {"sign-in",
     [](MenuWorld& w) {
       OpenSideMenuTab(w, MenuTab::Settings);
       ASSERT_TRUE(w.Settle());
       // The account row is the last row with a button.
       Node* account = nullptr;
       for (const auto& row : w.At("View/Screens/Settings/Options")->children())
         if (Node* b = row->Find("Button")) account = b;
       ASSERT_NE(account, nullptr);
       w.TapNode(*account);
     },
     "Popups/AccountPopup/Panel", "txt_signin_unavailable", "Close", SubMenu::Settings},
};

TEST(OnlineShells, EachShowsItsNoticeAndTheWayBackAndSendsNothing) {
  for (const Shell& shell : kShells) {
    SCOPED_TRACE(shell.name);
    MenuWorld w;
    w.Start();
    ASSERT_EQ(w.nav().CurrentSubMenu(), SubMenu::MainMenu);
    shell.open(w);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(w.Settle());
    w.runner.Step(15);  // a popup's clip

    ASSERT_TRUE(w.Shown(shell.notice));
    const auto* text = w.At(std::string(shell.notice) + "/Text")->GetComponent<ui::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, Localize(shell.textKey));
    EXPECT_NE(text->text, shell.textKey) << "the table has the text";
    EXPECT_TRUE(
        w.runner.log().Contains("online: " + std::string(shell.name) + " needs a connection"));
    // Nothing spins or waits, nothing is queued.
    EXPECT_FALSE(w.Shown("Loading"));
    EXPECT_FALSE(w.Shown("DiscreetLoading"));
    const auto* matchmaking = w.scene.FindObjectOfType<MatchmakingService>(true);
    ASSERT_NE(matchmaking, nullptr);
    EXPECT_FALSE(matchmaking->IsBusy());
    EXPECT_FALSE(matchmaking->IsQueued());

    Node* back = w.At(std::string(shell.notice) + "/" + shell.wayBack);
    ASSERT_TRUE(back && back->activeInHierarchy());
    w.TapNode(*back);
    ASSERT_TRUE(w.Settle());
    w.runner.Step(15);
    EXPECT_FALSE(w.Shown(shell.notice));
    EXPECT_EQ(w.nav().CurrentSubMenu(), shell.backTo);

    // The back key leads on to the main menu, and there it still quits.
    for (int i = 0; i < 3 && w.nav().CurrentSubMenu() != SubMenu::MainMenu; ++i) {
      w.PressBack();
      ASSERT_TRUE(w.Settle());
    }
    ASSERT_EQ(w.nav().CurrentSubMenu(), SubMenu::MainMenu);
    EXPECT_FALSE(w.device.quitRequested);
    w.PressBack();
    EXPECT_TRUE(w.device.quitRequested);
  }
}

TEST(OnlineShells, TheRankedAndFriendScreensOfferTheComputer) {
  for (int item : {2, 3}) {
    MenuWorld w;
    w.Start();
    TurnRingTo(w, item);
    ASSERT_TRUE(w.Settle());
    const char* screen = item == 2 ? "View/Screens/OnlineMenu" : "View/Screens/FriendInvite";
    w.Tap(std::string(screen) + "/Notice/PlayComputer");
    ASSERT_TRUE(w.Settle());
    EXPECT_EQ(w.nav().CurrentSubMenu(), SubMenu::Training) << screen;
  }
}

TEST(OnlineShells, NoServerMeansNoSearchAndCancellingAChallengeOnlyForgetsIt) {
  MenuWorld w;
  w.Start();
  const auto* connection = w.scene.FindObjectOfType<OnlineConnection>(true);
  ASSERT_NE(connection, nullptr);
  EXPECT_FALSE(connection->ServerConfigured());
  EXPECT_FALSE(OnlineConnection::AvailableIn(w.scene));
  EXPECT_TRUE(w.runner.log().Contains("friend list: no server"));

  auto* matchmaking = w.scene.FindObjectOfType<OfflineMatchmaking>(true);
  ASSERT_NE(matchmaking, nullptr);
  EXPECT_FALSE(matchmaking->Search());
  EXPECT_FALSE(matchmaking->IsQueued());

  auto* challenges = w.scene.FindObjectOfType<ChallengeRegistry>(true);
  ASSERT_NE(challenges, nullptr);
  EXPECT_TRUE(challenges->Add("a"));
  EXPECT_TRUE(challenges->Add("b"));
  EXPECT_FALSE(challenges->Add("a"));
  EXPECT_FALSE(challenges->Add(""));
  EXPECT_TRUE(challenges->CancelChallengeById("a"));
  EXPECT_FALSE(challenges->CancelChallengeById("a"));
  EXPECT_FALSE(challenges->CancelChallengeById("zzz"));
  EXPECT_EQ(challenges->Ids(), std::vector<std::string>{"b"});
}

}  // namespace
}  // namespace tavlo::testing
