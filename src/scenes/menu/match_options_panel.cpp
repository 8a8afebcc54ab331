// The match options panel: the match's view and access options, each a labelled switch,
// opened from a row of the settings screen.
#include <iterator>

#include "engine/anim/animation.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/picture.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "match/view/view_settings.h"
#include "menus/android_back_button.h"
#include "menus/match_options_controller.h"
#include "menus/popup_controller.h"
#include "scenes/menu/menu_look.h"
#include "scenes/menu/menu_screens.h"

namespace tavlo {
namespace {

using namespace menu_look;
namespace vs = view_settings;

// One switch of the panel: the key its setting is stored under, the value that holds while nothing
// is stored, and the key of its label text.
struct OptionRow {
  const char* key;
  int defaultValue;
  const char* labelKey;
};

// In the order a player looks for them: reading the board, then the hands, then feel.
constexpr OptionRow kRows[] = {
    {vs::kTimingXray, vs::kTimingXrayDefault, "txt_option_timing_xray"},
    {vs::kShapeCooldown, 0, "txt_option_cooldown_shape"},
    {vs::kLeftHanded, 0, "txt_option_left_handed"},
    {vs::kLargeTargets, 0, "txt_option_large_targets"},
    {vs::kReducedMotion, 0, "txt_option_reduced_motion"},
    {vs::kSlowPractice, 0, "txt_option_slow_practice"},
    {vs::kHaptics, vs::kHapticsDefault, "txt_option_haptics"},
    {vs::kHapticsOffWhenMuted, 0, "txt_option_haptics_muted"},
};
// Compares the two counts, so adding a setting to kAll without a row here stops the build.
static_assert(std::size(kRows) == std::size(vs::kAll), "every match option has its row");

}  // namespace

// The panel grows with the table. Eight rows give a height of 8 * 100 + 300 = 1100, so `top` is
// 550: the title sits at 480, the rows run from 380 down to -320 and Close sits at -470. The 300
// extra units are the room for title and button.
void BuildMatchOptionsPanel(MenuBuild& b) {
  constexpr float kRowHeight = 100.0f;
  constexpr float kRowCount = static_cast<float>(std::size(kRows));
  const Vec2 size{660, kRowHeight * kRowCount + 300};
  Node* root = Fill(b.popups, "MatchOptionsPopup");
  // A clear box over the whole canvas keeps taps from reaching the screen behind the popup.
  Box(root, Color::Clear());
  Node* panel = Child(root, "Panel", {0, 0}, size);
  Box(panel, kPanel, 32.0f);
  auto& popup = root->AddComponent<PopupController>();
  // The popup clips scale a child called "Panel", so the node above must keep that name.
  popup.animation = &PopupRoot(root);
  auto& controller = root->AddComponent<MatchOptionsController>();
  controller.popup = &popup;

  const float top = size.y * 0.5f;
  Label(Child(panel, "Title", {0, top - 70}, {580, 70}), "txt_menu_match_options", 40, kGold, true);
  float y = top - 170;
  for (const OptionRow& row : kRows) {
    Node* line = Child(panel, "Row", {0, y}, {620, kRowHeight});
    auto& text = Label(Child(line, "Label", {-70, 0}, {440, 84}), row.labelKey, 30, kInk);
    text.style.hAlign = text::HAlign::Left;
    text.style.naturalAlign = true;
    text.style.wrap = true;
    ui::Toggle& toggle = Switch(line, "Switch", {240, 0});
    // The controller gets each key with its default and its switch; nothing here sets the switch's
    // starting state.
    controller.options.push_back({row.key, row.defaultValue, &toggle});
    y -= kRowHeight;
  }
  MatchOptionsController* c = &controller;
  auto& close = TextButton(panel, "Close", {0, -top + 80}, {280, 90}, kPanelLight, "txt_close",
                           kInk, [c] { c->Close(); });
  close.node().AddComponent<AndroidBackButton>();
}

}  // namespace tavlo
