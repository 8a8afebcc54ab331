#pragma once
// SettingsController: the settings screen. Every option is stored at once in the
// settings store and acts at once; a new language reloads the menu scene so every text is
// drawn again in it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "menus/screen_messages.h"

namespace tavlo {

class Node;
namespace ui {
class Toggle;
}

class SettingsController : public Component, public ScreenMessages {
 public:
  Handle<ui::Toggle> _perfToggle;
  Handle<ui::Toggle> _musicToggle;  // on: music off
  Handle<ui::Toggle> _sfxToggle;    // on: effects off
  // One per language in enum order; shown for every language but the current one, so the
  // current one stands out.
  std::vector<Handle<Node>> _languageImages;

  void OnEnterMenu() override;
  void RefreshLanguageUI();
  void ToggleOptmizedPerfomance(bool value);
  void ToggleMusic(bool value);
  void ToggleSFX(bool value);
  // A value outside the fifteen languages is logged and changes nothing.
  void SetLanguage(int language);
  void OpenRatePopup() {}
  // The account button. Offline there is no account to sign in to; it changes nothing
  // (signing out here used to delete the stored profile).
  void OnLoginFacebook();
};

}  // namespace tavlo
