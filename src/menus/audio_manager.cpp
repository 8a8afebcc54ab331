/*
 * Plays two music tracks that take turns and draws effects from a pool of sources. Muting has two
 * separate layers: the cached options stop new sounds from starting, while SetMuteMusic and
 * SetMuteSFX act on the sources themselves. Neither layer updates the other, so a caller that
 * wants both to change must call both. PlaySfx holds clips of its own but plays them through the
 * manager, so the same option and pool apply.
 */
#include "menus/audio_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/builtin_sounds.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/store/settings_store.h"

namespace tavlo {

void AudioManager::Created() {
  // The first manager stays the instance; a later one removes its own node and never reads the
  // options.
  if (instance_ && instance_ != this) {
    scene().Destroy(&node());
    return;
  }
  instance_ = this;
  ReadOptions();
}

void AudioManager::Destroyed() {
  // A duplicate being destroyed must not clear the pointer to the manager that stayed.
  if (instance_ == this) instance_ = nullptr;
}

void AudioManager::ReadOptions() {
  const SettingsStore* store = scene().Service<SettingsStore>();
  // A missing store or key counts as not muted; only a stored 1 mutes.
  _musicMuted = store && store->GetInt(kMuteMusicKey, 0) == 1;
  _sfxMuted = store && store->GetInt(kMuteSfxSettingKey, 0) == 1;
}

void AudioManager::StoreMusicMuted(bool muted) {
  // The cache changes first, so the choice holds for this run even if storing it fails.
  _musicMuted = muted;
  if (SettingsStore* store = scene().Service<SettingsStore>()) {
    if (Status s = store->SetInt(kMuteMusicKey, muted ? 1 : 0); !s)
      log().Error("Could not store \"MuteMusic\": " + s.message());
  }
}

void AudioManager::StoreSfxMuted(bool muted) {
  _sfxMuted = muted;
  if (SettingsStore* store = scene().Service<SettingsStore>()) {
    if (Status s = store->SetInt(kMuteSfxSettingKey, muted ? 1 : 0); !s)
      log().Error("Could not store \"MuteSFX\": " + s.message());
  }
}

void AudioManager::FindClip(AudioSource& source, const std::string& name) {
  // A clip already set wins over the name. While the clip is unset, each later play looks again,
  // which picks up a bank that was registered late.
  if (source.clip || name.empty()) return;
  if (const SoundBank* bank = scene().Service<SoundBank>()) source.clip = bank->Get(name);
}

void AudioManager::PlayMainMusic() {
  // A track that is already playing is left to run on, not restarted.
  if (_musicMuted || !_mainMusicSource || _mainMusicSource->IsPlaying()) return;
  FindClip(*_mainMusicSource, _mainMusicName);
  if (_secondaryMusicSource) _secondaryMusicSource->Stop();
  _mainMusicSource->Play();
}

void AudioManager::PlaySecondaryMusic() {
  if (!_secondaryMusicSource || _musicMuted || _secondaryMusicSource->IsPlaying()) return;
  if (_mainMusicSource) _mainMusicSource->Stop();
  FindClip(*_secondaryMusicSource, _secondaryMusicName);
  _secondaryMusicSource->Play();
}

void AudioManager::StopMusic() {
  if (_mainMusicSource) _mainMusicSource->Stop();
  if (_secondaryMusicSource) _secondaryMusicSource->Stop();
}

void AudioManager::SetMuteMusic(bool mute) {
  if (_mainMusicSource) _mainMusicSource->SetMute(mute);
  if (_secondaryMusicSource) _secondaryMusicSource->SetMute(mute);
}

void AudioManager::Play(const AudioClipPtr& sfx) {
  if (_sfxMuted || !sfx) return;
  for (const Handle<AudioSource>& source : _sources) {
    if (!source || source->IsPlaying()) continue;
    source->PlayOneShot(sfx);
    return;
  }
}

void AudioManager::PlayButtonSfx(int clipIndex) {
  // The range check comes before the cast, which would turn a negative index into a huge one.
  if (clipIndex < 0 || clipIndex >= static_cast<int>(_preloadedSfx.size())) return;
  Play(_preloadedSfx[static_cast<size_t>(clipIndex)]);
}

void AudioManager::StopAllSFX() {
  for (const Handle<AudioSource>& source : _sources)
    if (source) source->Stop();
}

void AudioManager::SetMuteSFX(bool mute) {
  for (const Handle<AudioSource>& source : _sources)
    if (source) source->SetMute(mute);
}

void PlaySfx::PlayButtonSfx(int clipIndex) {
  if (clipIndex < 0 || clipIndex >= static_cast<int>(_sfx.size())) return;
  if (AudioManager* audio = AudioManager::Instance())
    audio->Play(_sfx[static_cast<size_t>(clipIndex)]);
}

void PlaySfx::DisableObject() {
  node().SetActive(false);
}

}  // namespace tavlo
