#pragma once
// Mixer: every sound that plays is a voice on one of two buses, music and effects. The
// device backend pulls stereo frames with Mix, possibly from its own audio thread; the
// game thread starts and stops voices. Both sides take the mixer's lock, briefly.
//
// Gain changes (volume, mute, stop) ramp over a few milliseconds, so nothing clicks.
// Muted voices keep their place in time, as a muted track does; they just sound silent.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace tavlo {

enum class AudioBus { Music = 0, Effects = 1 };

struct VoiceOptions {
  float volume = 1.0f;
  bool loop = false;
};

using VoiceId = uint64_t;  // 0 is none

class Mixer {
 public:
  static constexpr int kDefaultSampleRate = 48000;
  // Time a gain change takes to complete.
  static constexpr double kRampSeconds = 0.005;

  explicit Mixer(int sampleRate = kDefaultSampleRate, int maxVoices = 32);
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  int sampleRate() const { return sampleRate_; }
  int maxVoices() const { return static_cast<int>(voices_.size()); }

  // Answers 0 (nothing plays) for no clip, an empty clip or when every voice is busy.
  VoiceId Play(AudioClipPtr clip, AudioBus bus, VoiceOptions options = {});
  void Stop(VoiceId id);
  void StopBus(AudioBus bus);
  bool IsPlaying(VoiceId id) const;
  void SetVoiceVolume(VoiceId id, float volume);
  int ActiveVoices() const;

  void SetBusMuted(AudioBus bus, bool muted);
  bool IsBusMuted(AudioBus bus) const;
  void SetBusVolume(AudioBus bus, float volume);
  float BusVolume(AudioBus bus) const;
  void SetMasterVolume(float volume);

  // Writes `frames` stereo frames (left, right interleaved) into `out`, clamped to
  // [-1, 1]. Finished voices are freed here.
  void Mix(float* out, size_t frames);

 private:
  struct Voice {
    VoiceId id = 0;  // 0: free
    AudioClipPtr clip;
    AudioBus bus = AudioBus::Effects;
    double position = 0.0;  // in clip frames
    double step = 1.0;      // clip frames per output frame
    float volume = 1.0f;
    float gain = 0.0f;  // what is applied now; ramps toward the target
    bool loop = false;
    bool stopping = false;
  };
  struct Bus {
    float volume = 1.0f;
    bool muted = false;
  };

  Voice* FindVoice(VoiceId id);
  const Voice* FindVoice(VoiceId id) const;
  float TargetGain(const Voice& v) const;
  void MixVoice(Voice& v, float* out, size_t frames);

  mutable std::mutex mutex_;
  int sampleRate_;
  float rampStep_;  // largest gain change per frame
  std::vector<Voice> voices_;
  Bus buses_[2];
  float master_ = 1.0f;
  VoiceId nextId_ = 0;
};

}  // namespace tavlo
