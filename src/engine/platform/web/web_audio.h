#pragma once
// Web Audio output: the browser pulls interleaved stereo float samples from a render
// callback (the mixer). Browsers start sound only after a user gesture, so the output
// starts on the first tap.
#include <functional>
#include <vector>

namespace tavlo::web {

class WebAudioOutput {
 public:
  static constexpr int kChannels = 2;
  // Fills `frames` frames of interleaved stereo (the buffer comes zeroed).
  using Render = std::function<void(float* interleaved, int frames)>;

  // The browser resamples from `sampleRate` to the device's rate; the mixer renders at
  // its own rate and passes it here.
  void SetRender(Render render, int sampleRate = 48000);
  bool running() const;
  long long framesRendered() const { return framesRendered_; }

  // Called by the browser's audio callback; answers the samples (or null for silence).
  float* Fill(int frames);

 private:
  Render render_;
  std::vector<float> buffer_;
  long long framesRendered_ = 0;
};

}  // namespace tavlo::web
