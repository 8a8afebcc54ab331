// The settings screen: one row per option, then the language picker over every language.
#include <algorithm>

#include "content/string_database.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/picture.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "menus/match_options_controller.h"
#include "menus/menu_flow_controller.h"
#include "menus/settings_controller.h"
#include "scenes/menu/menu_look.h"
#include "scenes/menu/menu_screens.h"

namespace tavlo {
namespace {

using namespace menu_look;

// Each language under its own name, whatever the interface language.
constexpr const char* kLanguageNames[kLanguageCount] = {
    "English", "Français", "Italiano", "Deutsch", "Español",
    "Русский", "繁體中文", "简体中文", "Türkçe",  "Português (Brasil)",
    "한국어",  "日本語",   "हिन्दी",    "العربية", "Bahasa Indonesia"};

// The tag each language's own name is shaped with.
std::string OwnTag(int language) {
  // The cast relies on the Language values running in the same order as kLanguageNames. The picker
  // uses one index for the name, for this tag and for SetLanguage, so a new language must take the
  // same place in each.
  return LanguageTag(static_cast<Language>(language));
}

}  // namespace

// A switch row fills bindSwitch and leaves the button text and click handler empty; a button row
// does the reverse. BuildSettingsScreen reads only the fields that belong to the row's kind.
std::vector<SettingsRow> SettingsRows() {
  using Kind = SettingsRow::Kind;
  return {
      {"txt_menu_music", Kind::Switch,
       [](SettingsController& c, ui::Toggle& t) {
         // The binder hands the toggle to the controller and listens for changes. For music and
         // effects the value means muted, so true is silence.
         c._musicToggle = &t;
         t.OnValueChanged.Add(c, [&c](bool muted) { c.ToggleMusic(muted); });
       },
       "", nullptr},
      {"txt_menu_effects", Kind::Switch,
       [](SettingsController& c, ui::Toggle& t) {
         c._sfxToggle = &t;
         t.OnValueChanged.Add(c, [&c](bool muted) { c.ToggleSFX(muted); });
       },
       "", nullptr},
      {"txt_menu_optimized", Kind::Switch,
       [](SettingsController& c, ui::Toggle& t) {
         // Here true means the option is on, the opposite sense to the two sound rows above.
         c._perfToggle = &t;
         t.OnValueChanged.Add(c, [&c](bool on) { c.ToggleOptmizedPerfomance(on); });
       },
       "", nullptr},
      {"txt_menu_match_options", Kind::Button, nullptr, "txt_menu_match_options_open",
       [](MenuBuild& b, SettingsController&) {
         // The panel is searched for at the tap and not at build time, so it may be created after
         // this screen. If none is found the tap does nothing.
         if (auto* panel = b.scene.FindObjectOfType<MatchOptionsController>(true)) panel->Open();
       }},
      {"txt_menu_account", Kind::Button, nullptr, "txt_menu_signin",
       [](MenuBuild& b, SettingsController& c) {
         c.OnLoginFacebook();
         OpenAccountPopup(b.scene);
       }},
  };
}

void BuildSettingsScreen(MenuBuild& b) {
  Node* screen = NewScreen(b, SubMenu::Settings, "Settings");
  auto& controller = screen->AddComponent<SettingsController>();
  Node* list = Child(screen, "Options", {0, 250}, {640, 420});
  Box(list, kPanel, 28.0f);
  const std::vector<SettingsRow> rows = SettingsRows();
  // The rows share a fixed height, so the list stays clear of the back button and the
  // language grid stays where players know it, however many options there are.
  const float rowHeight = std::min(92.0f, 368.0f / static_cast<float>(rows.size()));
  // Rows are centred on the list. With five rows the height is 368 / 5 = 73.6, so the first row
  // sits at 147.2 and the last at -147.2.
  float y = rowHeight * static_cast<float>(rows.size() - 1) * 0.5f;
  // This replaces the height given when the list was made. Four rows of 92 and five of 73.6 both
  // give 368 + 30 = 398, which is what keeps the picker below in place from four rows upwards.
  list->rect.size.y = rowHeight * static_cast<float>(rows.size()) + 30.0f;
  MenuFlowController* nav = &b.nav;
  Scene* scene = &b.scene;
  const Content* content = b.content;
  for (const SettingsRow& row : rows) {
    Node* line = Child(list, "Row", {0, y}, {600, rowHeight});
    Node* label = Child(line, "Label", {Across(-110), 0}, {360, rowHeight - 4.0f});
    auto& text = Label(label, row.labelKey, 32, kInk);
    text.style.hAlign = text::HAlign::Left;
    text.style.naturalAlign = true;
    if (row.kind == SettingsRow::Kind::Switch) {
      ui::Toggle& toggle = Switch(line, "Switch", {Across(230), 0});
      if (row.bindSwitch) row.bindSwitch(controller, toggle);
    } else {
      // Copied out of the row because rows is a local vector, gone by the time the button is
      // tapped.
      auto onClick = row.onClick;
      // The button stays 8 shorter than its row, up to 70: in a row of 73.6 it is 65.6 high.
      TextButton(line, "Button", {Across(200), 0}, {200, std::min(70.0f, rowHeight - 8.0f)},
                 kPanelLight, row.buttonKey, kInk, [onClick, nav, scene, content, &controller] {
                   MenuBuild again{*scene, *nav, content};
                   if (onClick) onClick(again, controller);
                 });
    }
    y -= rowHeight;
  }

  // The language picker: every language by its own name; the current one is lit.
  const float top = 250.0f - list->rect.size.y * 0.5f - 60.0f;
  // With a list 398 high, top is 250 - 199 - 60 = -9, and the grid's centre goes to -299.
  Node* heading = Child(screen, "LanguageTitle", {0, top}, {640, 60});
  Label(heading, "txt_menu_language", 34, kGold, true);
  Node* grid = Child(screen, "Languages", {0, top - 290}, {660, 520});
  const int current = static_cast<int>(CurrentLanguage());
  for (int i = 0; i < kLanguageCount; ++i) {
    // Three columns, filled row by row. Index 7 gives column 1 and row 2, so x is 0 and gy is 210
    // - 208 = 2. Cells of 206 by 88 leave gaps of 12 and 16.
    const float x = static_cast<float>(i % 3 - 1) * 218.0f;
    const float gy = 210.0f - static_cast<float>(i / 3) * 104.0f;
    Node* cell = Child(grid, "Language", {x, gy}, {206, 88});
    Box(cell, kGold, 22.0f);  // the lit look, covered for every other language
    Node* unlit = Fill(cell, "Unlit");
    Box(unlit, kPanelLight, 22.0f).raycastTarget = false;
    // Covers are added in language order, so the position in this list is the language index. A
    // cover that is switched off lets the gold beneath show.
    controller._languageImages.push_back(unlit);
    unlit->SetActive(i != current);
    Node* name = Child(cell, "Name", {0, 0}, {190, 70});
    auto& t = name->AddComponent<ui::Text>();
    // The name is set as plain text and not through a label key, as it must not change with the
    // interface language.
    t.text = kLanguageNames[i];
    t.style.size = 28;
    t.style.shrinkToFit = true;
    t.style.minSize = 14;
    // Chinese and Japanese share many code points but draw them differently, so each name needs
    // its own language tag to get the right glyphs.
    t.style.language = OwnTag(i);
    t.color = i == current ? kGoldInk : kInk;
    auto& button = cell->AddComponent<ui::Button>();
    // The index is captured by value, as each cell must keep its own number after the loop moves
    // on.
    button.OnClick.Add(controller, [&controller, i] { controller.SetLanguage(i); });
  }
}

}  // namespace tavlo
