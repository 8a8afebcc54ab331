// The login screen, the main menu with its ring of modes, and the training choice.
#include <algorithm>

#include "content/content.h"
#include "content/localize.h"
#include "engine/anim/animation.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/picture.h"
#include "engine/ui/tap_blocking_group.h"
#include "engine/ui/text.h"
#include "menus/main_menu_selector.h"
#include "menus/menu_flow_controller.h"
#include "menus/popup_controller.h"
#include "profile/login_menu_controller.h"
#include "profile/user_data_manager.h"
#include "scenes/menu/menu_look.h"
#include "scenes/menu/menu_screens.h"

namespace tavlo {
namespace {

using namespace menu_look;

// Builds the clip for the item at the front of the ring. Three breaths of 1.6 make it 4.8 long,
// with the card at height 0 at 0, 1.6, 3.2 and 4.8, and at height 10 at 0.8, 2.4 and 4.0.
std::shared_ptr<AnimationClip> SelectedClip(const std::string& name) {
  // The front item breathes, three slow rises and falls of its card, then rests: a menu
  // left open must cost a phone nothing, and with nothing moving no frame is drawn.
  constexpr int kBreaths = 3;
  constexpr float kBreath = 1.6f;
  auto clip = std::make_shared<AnimationClip>(name, kBreath * kBreaths, false);
  std::vector<Key<Vec3>> keys;
  for (int i = 0; i < kBreaths; ++i) {
    const float t = kBreath * static_cast<float>(i);
    keys.push_back({t, {0, 0, 0}, Ease::InOutQuad});
    keys.push_back({t + kBreath * 0.5f, {0, 10, 0}, Ease::InOutQuad});
  }
  // The loop ends on the last rise, at 4.0, so this key brings the card down again. Without it the
  // card would have no key to return to and would end the clip lifted.
  keys.push_back({kBreath * kBreaths, {0, 0, 0}});
  // The path is looked up below the node that holds the Animation, so it must match the child
  // named "Card" in BuildMainMenuScreen. Moving the card leaves the position of the item itself
  // alone.
  clip->Position("Card", keys);
  return clip;
}

}  // namespace

// Hangs a screen under the common root, gives it the entry and exit clips listed for its submenu,
// and registers its Animation under that submenu. A builder that starts from here needs no
// registration of its own.
Node* NewScreen(MenuBuild& b, SubMenu menu, const char* name) {
  Node* screen = b.screens->AddChild(name);
  const MenuScreenInfo& info = ScreenInfo(menu);
  Animation& anim = ScreenRoot(screen, info.entryClip, info.exitClip);
  b.nav.RegisterScreen(menu, anim);
  return screen;
}

// The order matters: BuildMainMenuScreen paints the first entry gold. A trailing true marks a mode
// as online, which earns it an offline badge. The handlers capture nothing and work only on the
// MenuBuild they are given at the tap.
std::vector<ModeRingEntry> MainMenuEntries() {
  return {
      {"txt_training_caps", static_cast<int>(art::Icon::Play),
       [](MenuBuild& b) { b.nav.GoToSubMenu(SubMenu::Training); }},
      {"txt_adventure_caps", static_cast<int>(art::Icon::Star),
       [](MenuBuild& b) { b.nav.GoToSubMenu(SubMenu::StoryMode); }},
      {"txt_ranked_caps", static_cast<int>(art::Icon::Coin),
       [](MenuBuild& b) { b.nav.GoToSubMenu(SubMenu::OnlineMenu); }, true},
      {"txt_friends_caps", static_cast<int>(art::Icon::Check),
       [](MenuBuild& b) { b.nav.GoToSubMenu(SubMenu::FriendInvite); }, true},
      {"txt_twoplayers_caps", static_cast<int>(art::Icon::Swords),
       [](MenuBuild& b) { b.nav.GoToSubMenu(SubMenu::TwoPlayers); }},
  };
}

void BuildLoginScreen(MenuBuild& b) {
  Node* screen = NewScreen(b, SubMenu::Login, "Login");
  Node* title = Child(screen, "Title", {0, 220}, {600, 160});
  Label(title, "Tavlo", 120, kGold, true);
  Node* panel = Child(screen, "Panel", {0, -80}, {620, 200});
  Box(panel, kPanel, 28.0f);
  Node* text = Child(panel, "Message", {0, 0}, {560, 160});
  auto& label = Label(text, "", 34, kInk);
  label.style.wrap = true;
  Node* error = Child(screen, "Error", {0, -260}, {600, 80}, false);
  Label(error, "", 28, {1, 0.5f, 0.45f, 1});
  auto& controller = screen->AddComponent<LoginMenuController>();
  controller._loadingRoot = panel;
  // The controller takes a TextLabel and not the drawn text itself, so this component stands
  // between them and points at the label made above.
  auto& target = text->AddComponent<TextLabel>();
  target.text = &label;
  controller._loadingText = &target;
  controller._errorText = error;
}

// Each pass of the loop adds one element to _items, _anims and _onItemClick, so index i means the
// same mode in all three. _activateOnOffline gets only the online modes, and its indices do not
// match the others.
void BuildMainMenuScreen(MenuBuild& b) {
  Node* screen = NewScreen(b, SubMenu::MainMenu, "MainMenu");
  // The ring's area catches drags and taps over its whole width.
  Node* area = Child(screen, "Ring", {0, 40}, {720, 640});
  Box(area, Color::Clear());
  auto& ring = area->AddComponent<MainMenuSelector>();
  ring._root = area;
  b.nav._mainMenuSelector = &ring;
  const std::vector<ModeRingEntry> entries = MainMenuEntries();
  for (size_t i = 0; i < entries.size(); ++i) {
    const ModeRingEntry& entry = entries[i];
    Node* item = Child(area, "Item", {0, 0}, {300, 400});
    auto& group = item->AddComponent<ui::TapBlockingGroup>();
    group.blocksTaps = false;
    Node* card = Child(item, "Card", {0, 0}, {300, 400});
    auto& cardPic = Box(card, i == 0 ? kGold : kPanelLight, 36.0f);
    cardPic.gradient = ui::Picture::Gradient::Vertical;
    cardPic.color2 = i == 0 ? Color{0.86f, 0.55f, 0.16f, 1} : kPanel;
    const Color ink = i == 0 ? kGoldInk : kInk;
    Node* disc = Child(card, "Disc", {0, 50}, {170, 170});
    // The disc, the label and the badge take no touches, so a press that lands on them goes to
    // what lies beneath.
    Circle(disc, {0, 0, 0, 0.18f}).raycastTarget = false;
    IconPicture(disc, static_cast<art::Icon>(entry.icon), {0, 0}, 110, ink);
    Node* label = Child(card, "Label", {0, -110}, {270, 70});
    Label(label, entry.labelKey, 40, ink, true).raycastTarget = false;
    if (entry.online) {
      Node* badge = Child(card, "Offline", {0, -165}, {180, 44});
      Box(badge, {0, 0, 0, 0.35f}, 22.0f).raycastTarget = false;
      Node* text = Fill(badge, "Text");
      Label(text, "txt_offline", 24, kDim).raycastTarget = false;
      ring._activateOnOffline.push_back(badge);
    }
    auto& anim = item->AddComponent<Animation>();
    // Unscaled time keeps the clip at its own pace even when game time is slowed or stopped.
    anim.useUnscaledTime = true;
    // The clip is stored under the name the selector itself holds, so the two cannot drift apart.
    anim.AddClip(SelectedClip(ring.selectedClip));
    ring._items.push_back(item);
    ring._anims.push_back(&anim);
    // The handler is copied because entry refers into a vector that dies when this function
    // returns, while the click callback lives on. For the same reason the lambda below keeps
    // pointers to the scene and the flow controller and not b itself. It passes on just the scene,
    // the flow controller and the content, so a handler must not count on the screens, popups or
    // view of the first build.
    std::function<void(MenuBuild&)> onSelect = entry.onSelect;
    MenuFlowController* nav = &b.nav;
    Scene* scene = &b.scene;
    const Content* content = b.content;
    ring._onItemClick.push_back([onSelect, nav, scene, content] {
      MenuBuild again{*scene, *nav, content};
      if (onSelect) onSelect(again);
    });
  }
  // Capturing ring by reference outlives this function because it names a component on the area
  // node, not a local object. It holds as long as that node does.
  IconButton(screen, "Previous", {-300, 40}, 84, kPanelLight, art::Icon::Back, kInk,
             [&ring] { ring.OnClickPrevious(); });
  auto& next = IconButton(screen, "Next", {300, 40}, 84, kPanelLight, art::Icon::Back, kInk,
                          [&ring] { ring.OnClickNext(); });
  next.node().localScale = {-1, 1, 1};  // the back arrow, pointing the other way
  Node* hint = Child(screen, "Hint", {0, -330}, {640, 60});
  Label(hint, "txt_ring_hint", 28, kDim);

  // A first login: an arrow at the training item; the rest of the menu waits.
  Node* blocker = Child(screen, "FirstLoginBlocker", {0, 560}, {720, 300});
  Box(blocker, Color::Clear());
  blocker->AddComponent<ui::DrawOrder>().order = 10;  // above the top bar it covers
  ring._firstLoginBlocker = blocker;
  Node* arrow = Child(screen, "FirstLoginArrow", {0, 330}, {560, 110});
  // The hint lets touches through, so it cannot get in the way of the ring it points at.
  Box(arrow, kPanel, 24.0f).raycastTarget = false;
  Node* arrowText = Child(arrow, "Text", {0, 0}, {520, 90});
  Label(arrowText, "txt_first_login_hint", 30, kGold, true);
  Node* pointer = Child(arrow, "Pointer", {0, -80}, {56, 56});
  auto& pointerIcon = Box(pointer, kGold);
  pointerIcon.shape = art::IconShape(art::Icon::Play);
  pointerIcon.raycastTarget = false;
  // The play triangle points right; a quarter turn makes it point down from the hint towards the
  // ring.
  pointer->localRotation = -90.0f;
  ring._firstLoginTrainingArrow = arrow;
}

// Offers the training level first and then the ranked levels, each level once, with one button
// apiece.
void BuildTrainingScreen(MenuBuild& b) {
  Node* screen = NewScreen(b, SubMenu::Training, "Training");
  Node* title = Child(screen, "Title", {0, 380}, {640, 70});
  Label(title, "txt_training_choose", 40, kInk, true);
  std::vector<const LevelData*> levels;
  if (b.content) {
    // This one is added even when it is null, and then gives a button with the "none" text. Null
    // ranked levels are skipped.
    levels.push_back(b.content->trainingLevel);
    for (const LevelData* l : b.content->rankedLevels)
      if (l && std::find(levels.begin(), levels.end(), l) == levels.end()) levels.push_back(l);
  }
  if (levels.empty()) levels.push_back(nullptr);  // a content without one: the button says so
  MenuFlowController* nav = &b.nav;
  float y = 200.0f;
  for (const LevelData* level : levels) {
    std::string key = "txt_training_none";
    if (level && b.content) {
      // The button shows the name of the mode, not of the level: anything but survival or
      // destruction counts as capture, and two levels with the same objective read the same.
      const GameMode& mode = level->objective == GameObjective::Survival ? b.content->surviveMode
                             : level->objective == GameObjective::Destruction
                                 ? b.content->destructionMode
                                 : b.content->captureMode;
      key = mode.Name;
    }
    const art::Icon play = art::Icon::Play;
    TextButton(
        screen, "Level", {0, y}, {560, 120}, kGold, key, kGoldInk,
        [nav, level] { nav->OnClickOfflineTraining(level); }, &play);
    // Buttons are 120 high and 150 apart, which leaves a gap of 30: the first sits at 200, the
    // next at 50, then -100.
    y -= 150.0f;
  }
}

}  // namespace tavlo
