/*
 * Loads the stored options into the toggles when the screen opens, and passes changes on to the
 * settings store, the audio manager or the text table. The two audio options go through
 * AudioManager; their stored values are read directly only when there is no audio manager. An
 * option handler returns early when the service it needs is missing, before anything is changed.
 */
#include "menus/settings_controller.h"

#include "content/string_database.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/store/settings_store.h"
#include "engine/ui/toggle.h"
#include "match/flow/tavlo_photon_manager.h"
#include "menus/audio_manager.h"
#include "menus/blur_controller.h"

namespace tavlo {

void SettingsController::OnEnterMenu() {
  const SettingsStore* store = scene().Service<SettingsStore>();
  const AudioManager* audio = AudioManager::Instance();
  // This mode counts as on when its key exists, whatever value is stored, which is why switching
  // it off deletes the key instead of storing 0.
  const bool optimised = store && store->HasKey(kOptimModeKey);
  const bool musicOff = audio ? audio->MusicMuted() : store && store->GetInt(kMuteMusicKey, 0) == 1;
  const bool sfxOff =
      audio ? audio->SfxMuted() : store && store->GetInt(kMuteSfxSettingKey, 0) == 1;
  // The toggles show what is stored; nothing needs storing again.
  if (_perfToggle) _perfToggle->SetIsOn(optimised, false);
  if (_musicToggle) _musicToggle->SetIsOn(musicOff, false);
  if (_sfxToggle) _sfxToggle->SetIsOn(sfxOff, false);
  RefreshLanguageUI();
}

void SettingsController::RefreshLanguageUI() {
  const StringDatabase* db = StringDatabase::Instance();
  const int current = static_cast<int>(db ? db->GetLanguage() : Language::en_US);
  for (size_t i = 0; i < _languageImages.size(); ++i)
    if (_languageImages[i]) _languageImages[i]->SetActive(static_cast<int>(i) != current);
}

void SettingsController::ToggleOptmizedPerfomance(bool value) {
  SettingsStore* store = scene().Service<SettingsStore>();
  if (!store) return;
  Status s = value ? store->SetInt(kOptimModeKey, 1) : store->DeleteKey(kOptimModeKey);
  if (!s) log().Error("Could not store \"optimizedMode\": " + s.message());
}

void SettingsController::ToggleMusic(bool value) {
  AudioManager* audio = AudioManager::Instance();
  if (!audio) {
    log().Warning("SettingsController: no audio service; the music option is not kept");
    return;
  }
  // Here true means muted. The choice is stored first, so the playback call below runs with the
  // new setting in place.
  audio->StoreMusicMuted(value);
  if (value) {
    audio->StopMusic();
  } else {
    audio->PlayMainMusic();
  }
}

void SettingsController::ToggleSFX(bool value) {
  AudioManager* audio = AudioManager::Instance();
  if (!audio) {
    log().Warning("SettingsController: no audio service; the effects option is not kept");
    return;
  }
  audio->StoreSfxMuted(value);
  // Unlike the music, nothing is started again when effects are turned back on.
  if (!value) audio->StopAllSFX();
}

void SettingsController::SetLanguage(int language) {
  // Checked before the cast below, which would otherwise produce a Language value with no matching
  // entry.
  if (language < 0 || language >= kLanguageCount) {
    log().Error("SettingsController: " + std::to_string(language) + " is not a language");
    return;
  }
  StringDatabase* db = StringDatabase::Instance();
  if (!db) {
    log().Error("SettingsController: no text table; the language cannot change");
    return;
  }
  db->SetLanguage(static_cast<Language>(language));
  RefreshLanguageUI();
  scene().LoadScene(kMenuSceneName);
}

void SettingsController::OnLoginFacebook() {
  log().Info("SettingsController: no online account offline; nothing changes");
}

}  // namespace tavlo
