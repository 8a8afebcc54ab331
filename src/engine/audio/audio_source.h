#pragma once
// AudioSource: a sound player on a node. `Play` plays the source's own clip (restarting
// it); `PlayOneShot` adds a clip that plays once alongside. The scene's Mixer is found as
// a scene service; without one (a headless run with no sound) nothing plays.
// Disabling or destroying the source stops what it plays.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/component.h"

namespace tavlo {

class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  AudioBus bus = AudioBus::Effects;
  bool loop = false;
  bool playOnEnable = false;

  void Play();
  void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1.0f);
  void Stop();
  // True while anything this source started still sounds.
  bool IsPlaying() const;

  float volume() const { return volume_; }
  void SetVolume(float volume);
  bool mute() const { return mute_; }
  void SetMute(bool mute);

 protected:
  void Enabled() override;
  void Disabled() override;
  void Destroyed() override;

 private:
  struct Playing {
    VoiceId id;
    float scale;
  };
  Mixer* mixer() const;
  float Gain(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
  void Forget();

  float volume_ = 1.0f;
  bool mute_ = false;
  VoiceId main_ = 0;
  std::vector<Playing> oneShots_;
};

}  // namespace tavlo
