// The online layer's screens and popups: ranked matchmaking, the friend invitation, the
// friend challenge, the leaderboard and the account sign-in. Without a server each shows
// what it would need and the way back; the ranked and friend screens offer the computer.
#include <string>

#include "engine/anim/animation.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "menus/android_back_button.h"
#include "menus/menu_flow_controller.h"
#include "menus/popup_controller.h"
#include "online/challenge_registry.h"
#include "online/offline_friend_list.h"
#include "online/offline_matchmaking.h"
#include "online/online_connection.h"
#include "online/online_lobby.h"
#include "online/online_shell.h"
#include "scenes/menu/menu_look.h"
#include "scenes/menu/menu_screens.h"

namespace tavlo {
namespace {

using namespace menu_look;

// The notice of a shell: its title, what it needs, and the way back (plus the computer).
Node* Notice(Node* parent, OnlineShell& shell, const char* title, const char* text,
             const char* name = "Notice") {
  Node* notice = Child(parent, name, {0, 40}, {620, 520});
  Box(notice, kPanel, 28.0f);
  Label(Child(notice, "Title", {0, 200}, {560, 70}), title, 40, kGold, true);
  Label(Child(notice, "Text", {0, 70}, {560, 170}), text, 30, kInk).style.wrap = true;
  shell._notice = notice;
  return notice;
}

// What a reachable game server offers instead of the notice: a private room for a friend
// (its code and link shown while it waits) or a quick match with anyone.
void Lobby(Node* screen, OnlineShell& shell) {
  Node* root = Child(screen, "Lobby", {0, 40}, {620, 520}, false);
  Box(root, kPanel, 28.0f);
  auto& lobby = root->AddComponent<OnlineLobby>();
  Node* buttons = Child(root, "Buttons", {0, 60}, {620, 300});
  OnlineLobby* l = &lobby;
  const art::Icon play = art::Icon::Play;
  TextButton(
      buttons, "PlayFriend", {0, 70}, {460, 100}, kGold, "txt_online_friend", kGoldInk,
      [l] { l->PlayFriend(); }, &play);
  TextButton(buttons, "QuickMatch", {0, -60}, {460, 100}, kPanelLight, "txt_online_quick", kInk,
             [l] { l->QuickMatch(); });
  lobby._buttons = buttons;
  auto& status = Label(Child(root, "Status", {0, -150}, {580, 160}), "", 28, kInk);
  status.style.wrap = true;
  lobby._status = &status;
  shell._onlineRoot = root;
}

void ShellScreen(MenuBuild& b, SubMenu menu, const char* name, const char* logName,
                 const char* title, const char* text, bool offerComputer) {
  Node* screen = NewScreen(b, menu, name);
  auto& shell = screen->AddComponent<OnlineShell>();
  shell._name = logName;
  if (menu == SubMenu::OnlineMenu || menu == SubMenu::FriendInvite) Lobby(screen, shell);
  Node* notice = Notice(screen, shell, title, text);
  if (menu == SubMenu::OnlineMenu) notice->AddComponent<OfflineMatchmakingPanel>();
  MenuFlowController* nav = &b.nav;
  if (offerComputer) {
    const art::Icon play = art::Icon::Play;
    TextButton(
        notice, "PlayComputer", {0, -80}, {460, 100}, kGold, "txt_play_computer", kGoldInk,
        [nav] {
          nav->CloseMainMenu();
          nav->GoToSubMenu(SubMenu::Training);
        },
        &play);
  }
  // The navigator's back button (and the back key) lead back too.
  TextButton(notice, "Back", {0, -200}, {300, 90}, kPanelLight, "txt_close", kInk,
             [nav] { nav->OnBackClick(); });
}

PopupController& ShellPopup(MenuBuild& b, const char* name, const char* logName, const char* title,
                            const char* text) {
  Node* root = Fill(b.popups, name);
  // On a child: the popup's fade would turn a clear box on its root into black.
  Box(Fill(root, "Catcher"), Color::Clear());
  auto& shell = root->AddComponent<OnlineShell>();
  shell._name = logName;
  Node* notice = Notice(root, shell, title, text, "Panel");  // as every popup's
  notice->rect.size = {600, 420};
  notice->localPosition = {0, 0, 0};
  notice->Find("Title")->localPosition = {0, 150, 0};
  notice->Find("Text")->localPosition = {0, 30, 0};
  auto& popup = root->AddComponent<PopupController>();
  popup.animation = &PopupRoot(root);
  PopupController* p = &popup;
  auto& close = TextButton(notice, "Close", {0, -140}, {260, 90}, kPanelLight, "txt_close", kInk,
                           [p] { p->Close(); });
  close.node().AddComponent<AndroidBackButton>();
  return popup;
}

}  // namespace

void BuildOnlineScreens(MenuBuild& b) {
  Node* online = b.scene.CreateNode("Online");
  online->AddComponent<OnlineConnection>();  // available where the page has a game server
  online->AddComponent<OfflineMatchmaking>();
  online->AddComponent<OfflineFriendList>();
  online->AddComponent<ChallengeRegistry>();

  ShellScreen(b, SubMenu::OnlineMenu, "OnlineMenu", "ranked matchmaking", "txt_ranked_caps",
              "txt_online_unavailable", true);
  ShellScreen(b, SubMenu::FriendInvite, "FriendInvite", "friend invite", "txt_friends_caps",
              "txt_friends_unavailable", true);
  ShellScreen(b, SubMenu::Challenge, "Challenge", "friend challenge", "txt_challenge_caps",
              "txt_challenge_unavailable", false);
  b.nav._leaderboardPopup = &ShellPopup(b, "LeaderboardPopup", "leaderboard",
                                        "txt_leaderboard_caps", "txt_leaderboard_unavailable");
  ShellPopup(b, "AccountPopup", "sign-in", "txt_menu_account", "txt_signin_unavailable");
}

void OpenAccountPopup(Scene& scene) {
  for (OnlineShell* shell : scene.FindObjectsOfType<OnlineShell>(true))
    if (shell->_name == "sign-in")
      if (auto* popup = shell->node().GetComponent<PopupController>()) popup->Open();
}

}  // namespace tavlo
