#pragma once
// AudioClip: a sound held in memory as float PCM in [-1, 1], mono or stereo
// (interleaved left, right). Clips are immutable and shared between voices.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/result.h"

namespace tavlo {

class AudioClip {
 public:
  // Checks the layout: 1 or 2 channels, a positive rate, whole frames, finite samples.
  static Result<std::shared_ptr<const AudioClip>> Create(std::string name, int sampleRate,
                                                         int channels, std::vector<float> samples);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  size_t frameCount() const { return samples_.size() / static_cast<size_t>(channels_); }
  double lengthSeconds() const {
    return static_cast<double>(frameCount()) / static_cast<double>(sampleRate_);
  }
  const std::vector<float>& samples() const { return samples_; }

  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
      : name_(std::move(name)),
        sampleRate_(sampleRate),
        channels_(channels),
        samples_(std::move(samples)) {}

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace tavlo
