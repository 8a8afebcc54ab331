/*
 * Ties switches to stored settings in both directions: a player's change is written at once, and a
 * refresh copies the stored values back without setting off another write.
 */
#include "menus/match_options_controller.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/store/settings_store.h"
#include "engine/ui/toggle.h"
#include "menus/popup_controller.h"

namespace tavlo {

void MatchOptionsController::Start() {
  for (size_t i = 0; i < options.size(); ++i)
    if (ui::Toggle* t = options[i].toggle.Get())
      t->OnValueChanged.Add(*this, [this, i](bool on) { Store(i, on); });
  Refresh();
}

void MatchOptionsController::Refresh() {
  const SettingsStore* store = scene().Service<SettingsStore>();
  // Without a store the switches show their defaults. A value other than 0 counts as on.
  for (const Option& o : options)
    if (ui::Toggle* t = o.toggle.Get())
      t->SetIsOn((store ? store->GetInt(o.key, o.defaultValue) : o.defaultValue) != 0, false);
}

void MatchOptionsController::Store(size_t option, bool on) {
  if (option >= options.size()) return;
  const Option& o = options[option];
  SettingsStore* store = scene().Service<SettingsStore>();
  if (!store) {
    log().Warning("match options: no settings store; \"" + o.key + "\" is not kept");
    return;
  }
  if (Status s = store->SetInt(o.key, on ? 1 : 0); !s) {
    log().Error("match options: could not store \"" + o.key + "\": " + s.message());
    // Puts the switch back to the stored value after a failed write; the silent refresh cannot
    // lead back here.
    Refresh();
  }
}

void MatchOptionsController::Open() {
  Refresh();
  if (PopupController* p = popup.Get()) p->Open();
}

void MatchOptionsController::Close() {
  if (PopupController* p = popup.Get()) p->Close();
}

}  // namespace tavlo
