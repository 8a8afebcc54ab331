// The top bar (menu button, title, pawn balance), the back button and the side menu that
// the view slides aside to show.
#include "engine/anim/animation.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/picture.h"
#include "engine/ui/pointer.h"
#include "engine/ui/tap_blocking_group.h"
#include "engine/ui/text.h"
#include "menus/android_back_button.h"
#include "menus/menu_flow_controller.h"
#include "menus/popup_controller.h"
#include "menus/top_bar_controller.h"
#include "scenes/menu/menu_look.h"
#include "scenes/menu/menu_screens.h"

namespace tavlo {
namespace {

using namespace menu_look;

// Sets both the side menu's size and how far the view slides. The menu's centre is at -360 - 250 =
// -610, so it spans -860 to -360, and a slide of 500 brings it to -360 to 140.
constexpr float kSideMenuWidth = 500.0f;

// One builder serves both directions by swapping the end values: the icon moves 140 units while
// the alpha runs between 0 and 1, both over the clip's 0.2 seconds.
std::shared_ptr<AnimationClip> BackClip(const char* name, bool in) {
  auto clip = std::make_shared<AnimationClip>(name, 0.2f);
  const Vec3 shown{0, 0, 0}, hidden{-140, 0, 0};
  clip->Position("Icon",
                 {{0.0f, in ? hidden : shown, Ease::OutCubic}, {0.2f, in ? shown : hidden}});
  clip->Alpha("", {{0.0f, in ? 0.0f : 1.0f}, {0.2f, in ? 1.0f : 0.0f}});
  return clip;
}

}  // namespace

// Needs b.view and b.canvas set beforehand. The bar, back button and side menu hang on the view,
// so they slide together with the screens.
void BuildTopBar(MenuBuild& b) {
  // The click handlers copy this pointer because they outlive b, which is a local of the scene
  // builder.
  MenuFlowController* nav = &b.nav;
  Node* bar = Child(b.view, "TopBar", {0, 585}, {720, 110});
  Box(bar, kPanel);
  auto& top = bar->AddComponent<TopBarController>();
  top._camera = b.view;
  b.nav._topBarController = &top;

  // The menu button: three bars.
  Node* menuButton = Child(bar, "MenuButton", {-300, 0}, {90, 90});
  Box(menuButton, kPanelLight, 20.0f);
  // The bars sit at 18, 0 and -18 and ignore taps, so a tap on one lands on the button's own box.
  for (int i = 0; i < 3; ++i)
    Box(Child(menuButton, "Bar", {0, static_cast<float>(1 - i) * 18.0f}, {50, 8}), kInk, 4.0f)
        .raycastTarget = false;
  menuButton->AddComponent<ui::Button>().OnClick.Add(top, [&top] { top.ToggleMenu(); });
  Node* help = Child(bar, "MenuHint", {-160, -80}, {190, 50});
  Box(help, kGold, 25.0f).raycastTarget = false;
  Label(Fill(help, "Text"), "txt_menu_hint", 24, kGoldInk, true).raycastTarget = false;
  // Only a hint in spite of the field's name: it has no button, and its box and text ignore taps.
  top._friendHelpButton = help;

  Node* title = Child(bar, "Title", {0, 0}, {380, 80});
  top._menuName = &Label(title, "", 40, kInk, true);
  Node* pawns = Child(bar, "Pawns", {255, 0}, {180, 70});
  Box(pawns, kPanelLight, 35.0f);
  IconPicture(pawns, art::Icon::Coin, {-55, 0}, 50, kGold);
  Node* count = Child(pawns, "Count", {28, 0}, {110, 60});
  top._pawnCount = &Label(count, "", 34, kInk, true);

  // The back button, under the bar's left end.
  Node* back = Child(b.view, "BackButton", {-300, 470}, {96, 96});
  Circle(back, kPanelLight);
  IconPicture(back, art::Icon::Back, {0, 0}, 56, kInk);
  auto& backAnim = back->AddComponent<Animation>();
  backAnim.useUnscaledTime = true;
  backAnim.AddClip(BackClip("BackButtonIn", true));
  backAnim.AddClip(BackClip("BackButtonOut", false));
  {
    auto& fadeGroup = back->AddComponent<ui::TapBlockingGroup>();
    fadeGroup.blocksTaps = false;
    back->AddComponent<GroupFade>().group = &fadeGroup;
  }
  back->AddComponent<ui::Button>().OnClick.Add(*nav, [nav] { nav->OnBackClick(); });
  back->AddComponent<AndroidBackButton>();
  b.nav._backButton = back;

  // The side menu, left of the screen until the view slides right to show it.
  Node* side = Child(b.view, "SideMenu", {-360 - kSideMenuWidth * 0.5f, 0}, {kSideMenuWidth, 1600});
  Box(side, {0.09f, 0.10f, 0.14f, 1});
  Node* brand = Child(side, "Title", {0, 540}, {400, 100});
  Label(brand, "Tavlo", 64, kGold, true);
  struct Tab {
    MenuTab tab;
    const char* key;
    art::Icon icon;
    SubMenu menu;
  };
  // The leaderboard's AppStart is not used to navigate, because that tab's button opens a popup
  // instead of a screen.
  const Tab tabs[] = {
      {MenuTab::MainMenu, "txt_mainmenu_caps", art::Icon::Play, SubMenu::MainMenu},
      {MenuTab::Adventure, "txt_adventure_caps", art::Icon::Star, SubMenu::StoryMode},
      {MenuTab::Army, "txt_armyupgrades_caps", art::Icon::Check, SubMenu::Army},
      {MenuTab::Shop, "txt_pawnshop_caps", art::Icon::Coin, SubMenu::Shop},
      {MenuTab::Leaderboard, "txt_leaderboard_caps", art::Icon::Lock, SubMenu::AppStart},
      {MenuTab::Settings, "txt_settings_caps", art::Icon::Gear, SubMenu::Settings},
  };
  float y = 380.0f;
  for (const Tab& t : tabs) {
    Node* row = Child(side, "Tab", {0, y}, {440, 100});
    auto& pic = Box(row, Color::White(), 24.0f);
    // This outer box carries the tab's colour and is what the controller gets in _tabs. The face
    // laid over it is inset by 1% of 440 and 4% of 100, so about 4 units of the colour stay
    // visible as a rim.
    pic.color = top._unselected;
    Node* tint = Fill(row, "Face");
    Box(tint, kPanel, 24.0f).raycastTarget = false;
    tint->rect.anchorMin = {0.01f, 0.04f};
    tint->rect.anchorMax = {0.99f, 0.96f};
    IconPicture(row, t.icon, {Across(-170), 0}, 54, kGold);
    Node* label = Child(row, "Label", {Across(40), 0}, {320, 80});
    auto& text = Label(label, t.key, 32, kInk, true);
    text.style.hAlign = text::HAlign::Left;
    text.style.naturalAlign = true;
    text.raycastTarget = false;
    top._tabs[static_cast<size_t>(t.tab)] = &pic;
    auto& button = row->AddComponent<ui::Button>();
    // Copied for the handler, since t refers to a table that is gone once this function returns.
    const SubMenu target = t.menu;
    if (t.tab == MenuTab::Leaderboard) {
      button.OnClick.Add(*nav, [nav] {
        // Looked up at the tap because the popups are built after this bar. Without a popup the
        // tap does nothing, and this handler leaves the side menu open.
        if (PopupController* p = nav->_leaderboardPopup.Get()) p->Open();
      });
    } else {
      button.OnClick.Add(*nav, [nav, target] {
        nav->GoToSubMenu(target);
        nav->CloseMainMenu();
      });
    }
    y -= 120.0f;
  }

  // The view's two positions: as it is, and slid right by the side menu's width.
  top._closeNode = Child(b.canvas, "ViewClosed", {0, 0}, {0, 0});
  // Both markers are children of the canvas, not of the view: under the view they would move along
  // with the slide they are meant to measure.
  top._openNode = Child(b.canvas, "ViewOpen", {kSideMenuWidth, 0}, {0, 0});
  // While open, a tap on the pushed-aside screen closes the menu; a drag slides it.
  Node* closer = Child(b.view, "MenuCloser", {kSideMenuWidth * 0.5f, 0}, {720, 1600});
  Box(closer, Color::Clear());
  closer->AddComponent<ui::Button>().OnClick.Add(top, [&top] { top.Close(); });
  top._onMenuOpened = closer;
  // Closed, a drag from the screen's left edge pulls the menu out.
  Node* edge = Child(b.view, "MenuEdge", {-340, -60}, {40, 1100});
  // The clear box gives the strip an area to hit without drawing anything. It covers x from -360
  // to -320.
  Box(edge, Color::Clear());
  auto& edgeEvents = edge->AddComponent<ui::PointerEvents>();
  edgeEvents.Dragged.Add(top, [&top](ui::PointerData& d) { top.OnDrag(d); });
  top._onMenuClosed = edge;
  auto& closerDrag = closer->AddComponent<ui::PointerEvents>();
  closerDrag.Dragged.Add(top, [&top](ui::PointerData& d) { top.OnDrag(d); });
}

}  // namespace tavlo
