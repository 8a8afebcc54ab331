// The screens whose content comes later (army, shop, story map, result, player profile,
// and the online layer's screens). Each exists with its clips, so every navigation is
// whole; the online ones say that online play needs a server and offer the computer.
#include "engine/core/node.h"
#include "engine/ui/text.h"
#include "menus/menu_flow_controller.h"
#include "scenes/menu/menu_look.h"
#include "scenes/menu/menu_screens.h"

namespace tavlo {
namespace {

using namespace menu_look;

void OnlineShell(MenuBuild& b, SubMenu menu, const char* name) {
  Node* screen = NewScreen(b, menu, name);
  Node* panel = Child(screen, "Panel", {0, 60}, {620, 360});
  Box(panel, kPanel, 28.0f);
  Node* text = Child(panel, "Text", {0, 60}, {560, 180});
  Label(text, "txt_online_unavailable", 32, kInk).style.wrap = true;
  MenuFlowController* nav = &b.nav;
  const art::Icon play = art::Icon::Play;
  TextButton(
      panel, "PlayComputer", {0, -110}, {460, 100}, kGold, "txt_play_computer", kGoldInk,
      [nav] { nav->GoToSubMenu(SubMenu::Training); }, &play);
}

}  // namespace

void BuildEmptyScreens(MenuBuild& b) {
  NewScreen(b, SubMenu::Army, "Army");
  NewScreen(b, SubMenu::Shop, "Shop");
  NewScreen(b, SubMenu::StoryMode, "StoryMap");
  NewScreen(b, SubMenu::WinResult, "Result");
  NewScreen(b, SubMenu::PlayerProfile, "PlayerProfile");
  NewScreen(b, SubMenu::Challenge, "Challenge");
  OnlineShell(b, SubMenu::OnlineMenu, "OnlineMenu");
  OnlineShell(b, SubMenu::FriendInvite, "FriendInvite");
}

}  // namespace tavlo
