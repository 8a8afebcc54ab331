// The menu tutorials: the army cards shown once over the main menu, and the help popup's
// gallery of cards opened from the main menu's help button. Their cards are content
// cards, made here as templates named after them.
#include <string>
#include <vector>

#include "content/content.h"
#include "content/localize.h"
#include "engine/anim/animation.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/picture.h"
#include "engine/ui/text.h"
#include "match/flow/in_game_intro.h"
#include "menus/army_tuto_controller.h"
#include "menus/menu_flow_controller.h"
#include "menus/popup_controller.h"
#include "scenes/match_animations.h"
#include "scenes/menu/menu_look.h"
#include "scenes/menu/menu_screens.h"
#include "tutorial/all_tutorial_controller.h"

namespace tavlo {
namespace {

using namespace menu_look;

// A card: its title and text; a tap anywhere on it moves on once it has come in.
void RegisterCard(Scene& scene, const IntroCardData& data) {
  if (scene.templates().Has(data.Name)) return;
  const IntroCardData* d = &data;
  scene.templates().Register(data.Name, [d](Scene& s, Node* parent) {
    Node* n = s.CreateNode("IntroCard", parent);
    n->rect.size = {560, 640};
    Box(n, {0.12f, 0.13f, 0.17f, 0.98f}, 26.0f);
    auto& intro = n->AddComponent<InGameIntro>();
    n->AddComponent<ui::Button>().OnClick.Add(intro, [&intro] { intro.OnDismiss(); });
    Label(Child(n, "Title", {0, 220}, {500, 90}), d->Title, 40, kGold, true).style.wrap = true;
    Label(Child(n, "Body", {0, -20}, {500, 360}), d->Body, 30, kInk).style.wrap = true;
    Label(Child(n, "TapHint", {0, -270}, {500, 50}), "txt_tap_to_continue", 24, kDim);
    intro.Configure(*d);
    auto& anim = n->AddComponent<Animation>();
    anim.AddClip(match_anim::Fade(d->animIn, 0.4f, true));
    anim.AddClip(match_anim::Fade(d->animOut, 0.3f, false));
    return n;
  });
}

std::vector<std::string> CardTemplates(Scene& scene,
                                       const std::vector<const IntroCardData*>& cards) {
  std::vector<std::string> names;
  for (const IntroCardData* c : cards) {
    if (!c) continue;
    RegisterCard(scene, *c);
    names.push_back(c->Name);
  }
  return names;
}

}  // namespace

void BuildMenuTutorials(MenuBuild& b) {
  // The army cards, over everything but the loading overlay; nothing beneath takes a tap.
  Node* army = Fill(b.canvas, "ArmyTutorial");
  Box(army, {0, 0, 0, 0.6f});
  auto& armyTuto = army->AddComponent<ArmyTutoController>();
  if (b.content) armyTuto._intros = CardTemplates(b.scene, b.content->armyTutorialCards);
  b.nav._armyTutoController = &armyTuto;

  // The gallery in the help popup.
  Node* root = Fill(b.popups, "HelpPopup");
  Box(root, Color::Clear());
  Node* panel = Child(root, "Panel", {0, 0}, {640, 1000});
  Box(panel, kPanel, 32.0f);
  Label(Child(panel, "Title", {0, 440}, {560, 70}), "txt_help_caps", 40, kGold, true);
  Node* cards = Child(panel, "Cards", {0, 20}, {560, 640});
  auto& index = Label(Child(panel, "Index", {0, 370}, {200, 50}), "", 30, kInk);
  auto& popup = root->AddComponent<PopupController>();
  popup.animation = &PopupRoot(root);
  auto& gallery = root->AddComponent<AllTutorialController>();
  if (b.content) gallery._intros = CardTemplates(b.scene, b.content->tutorialGallery);
  gallery._introRoot = cards;
  gallery._popupController = &popup;
  gallery._index = &index;
  AllTutorialController* g = &gallery;
  TextButton(panel, "Close", {0, -420}, {260, 90}, kPanelLight, "txt_close", kInk,
             [g] { g->CancelAll(); });
  b.nav._helpPopup = &popup;

  // The main menu's help button opens it.
  if (Node* mainMenu = b.screens->Find("MainMenu")) {
    PopupController* p = &popup;
    IconButton(mainMenu, "Help", {300, -470}, 84, kPanelLight, art::Icon::Help, kInk,
               [p] { p->Open(); });
  }
}

}  // namespace tavlo
