#pragma once
// The builders of the menu scene's parts. Each screen is one function that fills the
// screen's root (already a screen with its clips, registered with the navigator); to give
// an empty screen its content, fill its builder in.
#include <functional>
#include <string>
#include <vector>

#include "content/types.h"
#include "engine/core/handle.h"

namespace tavlo {

class BlurController;
class MenuFlowController;
class Node;
class Scene;
class SettingsController;
struct Content;
struct LevelData;

namespace ui {
class Toggle;
}

// What every builder may reach: the scene, the navigator, the content and the nodes the
// whole menu shares.
struct MenuBuild {
  Scene& scene;
  MenuFlowController& nav;
  const Content* content = nullptr;
  Node* canvas = nullptr;   // the canvas root
  Node* view = nullptr;     // what the side menu pushes aside
  Node* screens = nullptr;  // the screens' parent
  Node* popups = nullptr;   // popups' parent, above everything but the loading overlay
};

// A mode of the main menu's ring: its label, its icon and what a tap on it does. A new
// mode is one more entry in the list MainMenuEntries gives.
struct ModeRingEntry {
  std::string labelKey;
  int icon = 0;  // an art::Icon
  std::function<void(MenuBuild&)> onSelect;
  bool online = false;  // shows the offline badge
};
std::vector<ModeRingEntry> MainMenuEntries();

// A row of the settings screen: a labelled switch or a labelled button. A new option is
// one more entry in the list SettingsRows gives.
struct SettingsRow {
  std::string labelKey;
  enum class Kind { Switch, Button } kind = Kind::Switch;
  // Switch: sets the controller's handle to the row's toggle and binds its change.
  std::function<void(SettingsController&, ui::Toggle&)> bindSwitch;
  // Button: its label and what it does.
  std::string buttonKey;
  std::function<void(MenuBuild&, SettingsController&)> onClick;
};
std::vector<SettingsRow> SettingsRows();

Node* NewScreen(MenuBuild& b, SubMenu menu, const char* name);

void BuildLoginScreen(MenuBuild& b);
void BuildMainMenuScreen(MenuBuild& b);
void BuildTrainingScreen(MenuBuild& b);
void BuildSettingsScreen(MenuBuild& b);
// Black's crown and pieces and the boards for two players at one screen.
void BuildTwoPlayersScreen(MenuBuild& b);
// The screens whose content comes with the army, shop, story map and result work: each is its
// screen root with its clips, the top bar's title and the back button.
void BuildEmptyScreens(MenuBuild& b);
// The story map, its map and node templates and its store entry.
void BuildStoryScreen(MenuBuild& b);
// The rank ladder popup, then the result and profile screens that use it; built after
// the popups.
void BuildResultScreen(MenuBuild& b);
void BuildProfileScreen(MenuBuild& b);
void BuildTopBar(MenuBuild& b);
void BuildPopups(MenuBuild& b);
// The match options panel the settings screen opens (a popup).
void BuildMatchOptionsPanel(MenuBuild& b);
// The online layer's services, screens and popups; after the popups.
void BuildOnlineScreens(MenuBuild& b);
// The army cards and the help popup's gallery, with the main menu's help button.
void BuildMenuTutorials(MenuBuild& b);
// Opens the account popup (the settings' sign-in).
void OpenAccountPopup(Scene& scene);

}  // namespace tavlo
