/*
 * Answers questions about menu screens from two constant tables, one of names and one of
 * navigation settings. Both are indexed directly by the enum's value, so their rows must stand in
 * the enum's order. IsValidSubMenu guards the lookups by value, while ParseSubMenu goes the other
 * way and searches the names.
 */
#include "menus/sub_menu.h"

#include <array>
#include <string>

namespace tavlo {
namespace {

// A new screen needs its entry at the same position here and in kScreens, with kSubMenuCount
// raised to match. Too many entries fail to compile, but a missing name leaves a null pointer at
// the end, which the lookups below would use as text.
constexpr std::array<const char*, kSubMenuCount> kNames = {
    "AppStart", "Army",      "Shop",       "GameSelection", "Settings",  "WinResult",
    "LevelUp",  "Challenge", "MainMenu",   "PlayerProfile", "Login",     "LoseResult",
    "Training", "StoryMode", "OnlineMenu", "FriendInvite",  "TwoPlayers"};

using M = SubMenu;
using T = MenuTab;
using Mu = MenuMusic;

// Leaving Training plays "TrainingOut" and at once "DifficultyOut" on the same animation,
// so only the second is ever seen: the table keeps the one that runs.
constexpr std::array<MenuScreenInfo, kSubMenuCount> kScreens = {{
    {M::AppStart, false, "", "", "", false, T::None, Mu::Main, true},
    {M::Army, true, "ArmyIn", "ArmyOut", "txt_armyupgrades_caps", false, T::Army, Mu::Main, true},
    {M::Shop, true, "ShopIn", "ShopOut", "txt_pawnshop_caps", false, T::Shop, Mu::Main, true},
    {M::GameSelection, false, "", "", "", false, T::None, Mu::Main, true},
    {M::Settings, true, "SettingsIn", "SettingsOut", "txt_settings_caps", false, T::Settings,
     Mu::Main, true},
    {M::WinResult, true, "WinIn", "WinOut", "", false, T::None, Mu::Unchanged, true},
    {M::LevelUp, false, "", "", "", false, T::None, Mu::Main, true},
    {M::Challenge, true, "ChallengeIn", "ChallengeOut", "", false, T::None, Mu::Main, true},
    {M::MainMenu, true, "MainMenuIn", "MainMenuOut", "txt_mainmenu_caps", false, T::MainMenu,
     Mu::Main, false},
    {M::PlayerProfile, true, "PlayerProfileIn", "PlayerProfileOut", "", true, T::None, Mu::Main,
     true},
    {M::Login, true, "LoginIn", "LoginOut", "", false, T::None, Mu::Unchanged, true},
    {M::LoseResult, false, "", "", "", false, T::None, Mu::Main, true},
    {M::Training, true, "DifficultyIn", "DifficultyOut", "txt_training_caps", false, T::None,
     Mu::Main, true},
    {M::StoryMode, true, "StoryIn", "StoryOut", "txt_adventure_caps", false, T::Adventure,
     Mu::Secondary, true},
    {M::OnlineMenu, true, "MainMenuIn", "MainMenuOut", "txt_ranked_caps", false, T::Adventure,
     Mu::Main, true},
    {M::FriendInvite, true, "MainMenuIn", "MainMenuOut", "txt_ranked_caps", false, T::Adventure,
     Mu::Main, true},
    {M::TwoPlayers, true, "TwoPlayersIn", "TwoPlayersOut", "txt_twoplayers_caps", false, T::None,
     Mu::Main, true},
}};

}  // namespace

bool IsValidSubMenu(SubMenu menu) {
  const int v = static_cast<int>(menu);
  // Valid values run from 0 to 16; the enum may hold others through a cast, such as a stored
  // number.
  return v >= 0 && v < kSubMenuCount;
}

std::string SubMenuName(SubMenu menu) {
  if (!IsValidSubMenu(menu)) return "SubMenu(" + std::to_string(static_cast<int>(menu)) + ")";
  return kNames[static_cast<size_t>(menu)];
}

std::optional<SubMenu> ParseSubMenu(std::string_view name) {
  // The comparison is case-sensitive, so \"army\" finds nothing, and neither does the
  // \"SubMenu(17)\" style text.
  for (size_t i = 0; i < kNames.size(); ++i)
    if (name == kNames[i]) return static_cast<SubMenu>(i);
  return std::nullopt;
}

const MenuScreenInfo& ScreenInfo(SubMenu menu) {
  // A caller that must tell a bad value from AppStart has to ask IsValidSubMenu first. The
  // reference points into a constant table and stays valid.
  return kScreens[IsValidSubMenu(menu) ? static_cast<size_t>(menu) : 0];
}

}  // namespace tavlo
