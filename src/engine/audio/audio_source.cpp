/*
 * Plays one main clip and any number of overlapping one-shots through the scene's Mixer, holding
 * only their voice ids. Volume and mute are folded into a gain that is sent again to the held
 * voices on each change. Without a Mixer nothing plays, but both settings are still stored.
 * Disabling or destroying the source stops all its voices.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/scene.h"

namespace tavlo {

Mixer* AudioSource::mixer() const {
  return scene().Service<Mixer>();
}

void AudioSource::Forget() {
  Mixer* m = mixer();
  std::erase_if(oneShots_, [m](const Playing& p) { return !m || !m->IsPlaying(p.id); });
}

void AudioSource::Play() {
  Mixer* m = mixer();
  if (!m || !clip || !IsActiveAndEnabled()) return;
  // Stops the previous main voice, so a repeated Play restarts the clip instead of layering it.
  m->Stop(main_);
  main_ = m->Play(clip, bus, VoiceOptions{Gain(1.0f), loop});
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
  Mixer* m = mixer();
  if (!m || !oneShot || !IsActiveAndEnabled()) return;
  // Clears out finished one-shots on each call, which keeps the list from growing.
  Forget();
  if (!std::isfinite(volumeScale) || volumeScale < 0.0f) volumeScale = 0.0f;
  // The scale is stored with the id so that SetMute can work out this voice's gain again.
  if (VoiceId id = m->Play(std::move(oneShot), bus, VoiceOptions{Gain(volumeScale), false}))
    oneShots_.push_back(Playing{id, volumeScale});
}

void AudioSource::Stop() {
  if (Mixer* m = mixer()) {
    m->Stop(main_);
    for (const Playing& p : oneShots_) m->Stop(p.id);
  }
  main_ = 0;
  oneShots_.clear();
}

bool AudioSource::IsPlaying() const {
  Mixer* m = mixer();
  if (!m) return false;
  if (m->IsPlaying(main_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [m](const Playing& p) { return m->IsPlaying(p.id); });
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  // Passing the unchanged flag sends the new volume to voices already playing.
  SetMute(mute_);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  Mixer* m = mixer();
  if (!m) return;
  m->SetVoiceVolume(main_, Gain(1.0f));
  for (const Playing& p : oneShots_) m->SetVoiceVolume(p.id, Gain(p.scale));
}

void AudioSource::Enabled() {
  if (playOnEnable) Play();
}

void AudioSource::Disabled() {
  Stop();
}
void AudioSource::Destroyed() {
  Stop();
}

}  // namespace tavlo
