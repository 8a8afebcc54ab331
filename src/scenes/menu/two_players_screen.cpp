// The two-player screen: black's crown and pieces, chosen from what the profile owns, and
// the boards two people can play at one screen (the training level and the first chapter's
// levels that suit it).
#include "content/content.h"
#include "content/localize.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "menus/menu_flow_controller.h"
#include "scenes/face_to_face.h"
#include "scenes/menu/menu_look.h"
#include "scenes/menu/menu_screens.h"
#include "scenes/menu/two_player_choices.h"

namespace tavlo {
namespace {

using namespace menu_look;

// One of black's choices as a row: its name, then the option shown between two arrows
// that step through the options.
void ChoiceRow(Node* parent, const char* name, float y, const char* labelKey,
               TwoPlayerChoices& choices, TwoPlayerChoices::Kind kind) {
  Node* row = Child(parent, name, {0, y}, {620, 100});
  Node* label = Child(row, "Label", {Across(-200), 0}, {200, 70});
  auto& text = Label(label, labelKey, 30, kDim);
  text.style.hAlign = text::HAlign::Left;
  text.style.naturalAlign = true;
  // The stepper: the option between two arrows that point away from it, each way.
  const float at = Across(110);
  Node* value = Child(row, "Value", {at, 0}, {200, 70});
  choices.SetLabel(kind, Label(value, "", 30, kInk, true));
  TwoPlayerChoices* c = &choices;
  const bool mirrored = at < 0.0f;
  IconButton(row, mirrored ? "Next" : "Previous", {at - 150, 0}, 70, kPanelLight, art::Icon::Back,
             kInk, [c, kind, mirrored] { c->Step(kind, mirrored ? 1 : -1); });
  auto& right =
      IconButton(row, mirrored ? "Previous" : "Next", {at + 150, 0}, 70, kPanelLight,
                 art::Icon::Back, kInk, [c, kind, mirrored] { c->Step(kind, mirrored ? -1 : 1); });
  right.node().localScale = {-1, 1, 1};  // the back arrow, pointing the other way
}

}  // namespace

void BuildTwoPlayersScreen(MenuBuild& b) {
  Node* screen = NewScreen(b, SubMenu::TwoPlayers, "TwoPlayers");
  auto& choices = screen->AddComponent<TwoPlayerChoices>();
  choices.content = b.content;

  // Below the back button, which sits over the top left corner.
  Node* black = Child(screen, "Black", {0, 258}, {660, 320});
  Box(black, kPanel, 28.0f);
  Node* heading = Child(black, "Title", {0, 110}, {600, 60});
  Label(heading, "txt_twoplayers_black", 32, kGold, true);
  ChoiceRow(black, "Crown", 10, "txt_twoplayers_crown", choices, TwoPlayerChoices::Kind::Crown);
  ChoiceRow(black, "Skins", -95, "txt_twoplayers_skins", choices, TwoPlayerChoices::Kind::Skins);

  Node* title = Child(screen, "Choose", {0, 55}, {640, 60});
  Label(title, "txt_twoplayers_choose", 34, kInk, true);
  std::vector<const LevelData*> levels;
  if (b.content) levels = TwoPlayerLevels(*b.content);
  MenuFlowController* nav = &b.nav;
  TwoPlayerChoices* c = &choices;
  const ChapterData* first =
      b.content && !b.content->chapters.empty() ? b.content->chapters.front().get() : nullptr;
  for (size_t i = 0; i < levels.size(); ++i) {
    const LevelData* level = levels[i];
    // Two columns of boards, each named as the story names it.
    const float x = levels.size() == 1 ? 0.0f : (i % 2 == 0 ? Across(-160) : Across(160));
    const float y = -45.0f - static_cast<float>(i / 2) * 120.0f;
    std::string name = Localize("txt_twoplayers_training");
    if (first && level != b.content->trainingLevel)
      for (size_t k = 0; k < first->Levels.size(); ++k)
        if (first->Levels[k] == level)
          name = Localize("txt_twoplayers_level", {static_cast<int64_t>(k + 1)});
    const art::Icon play = art::Icon::Play;
    TextButton(
        screen, "Level", {x, y}, {300, 100}, kGold, name, kGoldInk,
        [nav, c, level] { nav->OnClickTwoPlayers(level, c->Crown(), c->SkinSet()); }, &play);
  }
}

}  // namespace tavlo
