/*
 * Checks raw float samples and wraps them in a shared, immutable clip, or answers an error that
 * names the sound and the first check that failed.
 */
#include "engine/audio/audio_clip.h"

#include <cmath>

namespace tavlo {

Result<std::shared_ptr<const AudioClip>> AudioClip::Create(std::string name, int sampleRate,
                                                           int channels,
                                                           std::vector<float> samples) {
  using R = Result<std::shared_ptr<const AudioClip>>;
  // Built before name is moved into the clip.
  const std::string where = "sound '" + name + "'";
  if (channels != 1 && channels != 2)
    return R::Error(where + ": " + std::to_string(channels) +
                    " channels; only mono (1) and stereo (2) are supported");
  if (sampleRate <= 0 || sampleRate > 384000)
    return R::Error(where + ": sample rate " + std::to_string(sampleRate) + " Hz is not usable");
  // The channel check has to come first, as this divides by it. Only stereo can fail here: 5
  // samples leave half a frame.
  if (samples.size() % static_cast<size_t>(channels) != 0)
    return R::Error(where + ": " + std::to_string(samples.size()) +
                    " samples do not make whole stereo frames");
  // Refuses NaN and infinities; finite values outside [-1, 1] pass.
  for (size_t i = 0; i < samples.size(); ++i)
    if (!std::isfinite(samples[i]))
      return R::Error(where + ": sample " + std::to_string(i) + " is not a number");
  return R(
      std::make_shared<const AudioClip>(std::move(name), sampleRate, channels, std::move(samples)));
}

}  // namespace tavlo
