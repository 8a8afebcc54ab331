#pragma once
// Names of the menu screens, and what the navigator does on each: its entry and exit
// clips, the top bar's title and highlighted tab, the music and the back button.
#include <optional>
#include <string>
#include <string_view>

#include "content/types.h"

namespace tavlo {

inline constexpr int kSubMenuCount = 17;

// The enum's own name ("Army"); "SubMenu(17)" style text for a value outside the enum.
std::string SubMenuName(SubMenu menu);
// The exact enum name; none for anything else.
std::optional<SubMenu> ParseSubMenu(std::string_view name);

// The side menu's tabs that a screen may highlight.
enum class MenuTab { None, MainMenu, Adventure, Army, Shop, Leaderboard, Settings };
enum class MenuMusic { Main, Secondary, Unchanged };

struct MenuScreenInfo {
  SubMenu menu;
  bool hasScreen;         // a screen object with an animation
  const char* entryClip;  // "" for none
  const char* exitClip;
  const char* titleKey;  // "" for an empty title
  bool titleIsPlayerName;
  MenuTab tab;
  MenuMusic music;
  bool backButton;
};

// The row of `menu`; out-of-range values answer the AppStart row.
const MenuScreenInfo& ScreenInfo(SubMenu menu);
bool IsValidSubMenu(SubMenu menu);

}  // namespace tavlo
