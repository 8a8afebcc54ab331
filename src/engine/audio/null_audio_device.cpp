/*
 * Stands in for a sound card by pulling frames from the mixer as time is reported to it, and
 * discards or records them.
 */
#include "engine/audio/null_audio_device.h"

#include <cmath>

#include "engine/core/frame_time.h"

namespace tavlo {

void NullAudioDevice::Advance(double seconds) {
  // Written as a negation so that NaN is turned away along with zero and negative times.
  if (!(seconds > 0.0)) return;
  const double frames = seconds * mixer_.sampleRate() + carry_;
  const double whole = std::floor(frames);
  // At 48000 Hz, 0.00001 s is 0.48 frames: the first two calls pull nothing and the third, at
  // 1.44, pulls one.
  carry_ = frames - whole;
  Pull(static_cast<size_t>(whole));
}

void NullAudioDevice::Pull(size_t frames) {
  constexpr size_t kBlock = 1024;  // as a device would ask, in blocks
  buffer_.resize(kBlock * 2);
  while (frames > 0) {
    const size_t n = frames < kBlock ? frames : kBlock;
    mixer_.Mix(buffer_.data(), n);
    if (record_)
      recorded_.insert(recorded_.end(), buffer_.begin(),
                       buffer_.begin() + static_cast<std::ptrdiff_t>(n * 2));
    framesPulled_ += n;
    frames -= n;
  }
}

void NullAudioPump::Update() {
  if (device) device->Advance(time().unscaledDeltaTime);
}

}  // namespace tavlo
