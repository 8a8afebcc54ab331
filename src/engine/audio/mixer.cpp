/*
 * Plays a fixed pool of voices and sums them into stereo frames. Play claims a free slot, and the
 * other calls only change flags and volumes under the lock. Mix then moves each voice's gain
 * toward the target those settings give, and frees a slot once its clip has ended or its fade-out
 * is complete. A stopped voice therefore keeps its slot until Mix has run far enough.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tavlo {

namespace {
// Negative, infinite and NaN volumes become 0; there is no upper limit, so a volume above 1
// amplifies.
float Sanitize(float v) {
  return std::isfinite(v) && v > 0.0f ? v : 0.0f;
}
}  // namespace

// At 48000 Hz the ramp step is 1/240, so a gain change from 0 to 1 takes 240 frames, or 5 ms, and
// a smaller one less.
Mixer::Mixer(int sampleRate, int maxVoices)
    : sampleRate_(sampleRate > 0 ? sampleRate : kDefaultSampleRate),
      rampStep_(static_cast<float>(1.0 / (kRampSeconds * sampleRate_))),
      voices_(static_cast<size_t>(maxVoices > 0 ? maxVoices : 1)) {}

Mixer::Voice* Mixer::FindVoice(VoiceId id) {
  if (id == 0) return nullptr;
  for (Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

const Mixer::Voice* Mixer::FindVoice(VoiceId id) const {
  return const_cast<Mixer*>(this)->FindVoice(id);
}

// Call with the lock held, since it reads the bus and master settings.
float Mixer::TargetGain(const Voice& v) const {
  const Bus& b = buses_[static_cast<int>(v.bus)];
  if (v.stopping || b.muted) return 0.0f;
  return v.volume * b.volume * master_;
}

VoiceId Mixer::Play(AudioClipPtr clip, AudioBus bus, VoiceOptions options) {
  if (!clip || clip->frameCount() == 0) return 0;
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    if (v.id != 0) continue;
    // Incremented before use, so the first id is 1 and 0 stays free to mean none. A reused slot
    // gets a new id, so an old id no longer finds it.
    v.id = ++nextId_;
    v.clip = std::move(clip);
    v.bus = bus;
    v.position = 0.0;
    // A 44100 Hz clip on a 48000 Hz mixer advances 0.91875 clip frames per output frame, which
    // keeps its pitch.
    v.step = static_cast<double>(v.clip->sampleRate()) / sampleRate_;
    v.volume = Sanitize(options.volume);
    v.loop = options.loop;
    v.stopping = false;
    // A new sound starts at its full gain: its own envelope shapes the onset.
    v.gain = TargetGain(v);
    return v.id;
  }
  return 0;
}

void Mixer::Stop(VoiceId id) {
  std::lock_guard lock(mutex_);
  if (Voice* v = FindVoice(id)) v->stopping = true;
}

void Mixer::StopBus(AudioBus bus) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_)
    if (v.id != 0 && v.bus == bus) v.stopping = true;
}

bool Mixer::IsPlaying(VoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = FindVoice(id);
  // A voice that is fading out already counts as not playing, though ActiveVoices still includes
  // it.
  return v && !v->stopping;
}

void Mixer::SetVoiceVolume(VoiceId id, float volume) {
  std::lock_guard lock(mutex_);
  if (Voice* v = FindVoice(id)) v->volume = Sanitize(volume);
}

int Mixer::ActiveVoices() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id != 0; }));
}

void Mixer::SetBusMuted(AudioBus bus, bool muted) {
  std::lock_guard lock(mutex_);
  buses_[static_cast<int>(bus)].muted = muted;
}

bool Mixer::IsBusMuted(AudioBus bus) const {
  std::lock_guard lock(mutex_);
  return buses_[static_cast<int>(bus)].muted;
}

void Mixer::SetBusVolume(AudioBus bus, float volume) {
  std::lock_guard lock(mutex_);
  buses_[static_cast<int>(bus)].volume = Sanitize(volume);
}

float Mixer::BusVolume(AudioBus bus) const {
  std::lock_guard lock(mutex_);
  return buses_[static_cast<int>(bus)].volume;
}

void Mixer::SetMasterVolume(float volume) {
  std::lock_guard lock(mutex_);
  master_ = Sanitize(volume);
}

void Mixer::Mix(float* out, size_t frames) {
  std::memset(out, 0, frames * 2 * sizeof(float));
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_)
    if (v.id != 0) MixVoice(v, out, frames);
  // Voices are summed without a limit, so only the finished total is clamped.
  for (size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// Needs the lock and a voice with a clip. On entry the position is below the frame count: Play
// starts it at 0 and refuses empty clips, and the end check below wraps it or frees the voice.
// That keeps the read at i0 in bounds.
void Mixer::MixVoice(Voice& v, float* out, size_t frames) {
  const float* s = v.clip->samples().data();
  const size_t n = v.clip->frameCount();
  const size_t ch = static_cast<size_t>(v.clip->channels());
  const size_t right = ch - 1;  // a mono clip feeds both sides
  const float target = TargetGain(v);
  const double length = static_cast<double>(n);
  bool finished = false;

  for (size_t f = 0; f < frames; ++f) {
    // The min and max land exactly on the target, so the ramp ends instead of hovering around it.
    if (v.gain != target) {
      v.gain = v.gain < target ? std::min(target, v.gain + rampStep_)
                               : std::max(target, v.gain - rampStep_);
    }
    if (v.stopping && v.gain <= 0.0f) {
      finished = true;
      break;
    }
    const auto i0 = static_cast<size_t>(v.position);
    const float frac = static_cast<float>(v.position - static_cast<double>(i0));
    float l = s[i0 * ch];
    float r = s[i0 * ch + right];
    if (frac > 0.0f) {
      // Between two frames; past the last one a loop goes on with the first, a
      // one-shot with silence.
      const size_t i1 = i0 + 1 < n ? i0 + 1 : (v.loop ? 0 : n);
      const float l1 = i1 < n ? s[i1 * ch] : 0.0f;
      const float r1 = i1 < n ? s[i1 * ch + right] : 0.0f;
      l += (l1 - l) * frac;
      r += (r1 - r) * frac;
    }
    out[2 * f] += l * v.gain;
    out[2 * f + 1] += r * v.gain;
    v.position += v.step;
    if (v.position >= length) {
      if (!v.loop) {
        finished = true;
        break;
      }
      v.position -= length;
      if (v.position >= length) v.position = 0.0;  // a step longer than the clip
    }
  }
  if (finished) {
    v.id = 0;
    v.clip.reset();
  }
}

}  // namespace tavlo
