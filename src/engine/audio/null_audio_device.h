#pragma once
// NullAudioDevice: the sound device of headless runs and tests. Nothing is heard, but
// the mixer is pulled in step with the frames, so sounds start, end and free their
// voices as they would on a real device. Optionally keeps what it pulled.
#include <cstddef>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/core/component.h"

namespace tavlo {

class NullAudioDevice {
 public:
  explicit NullAudioDevice(Mixer& mixer, bool record = false) : mixer_(mixer), record_(record) {}

  // Pulls the frames that `seconds` of playback take; the fraction of a frame left over
  // is carried to the next call, so many short steps add up exactly.
  void Advance(double seconds);
  void Pull(size_t frames);

  // Stereo frames pulled so far (left, right interleaved), when recording.
  const std::vector<float>& recorded() const { return recorded_; }
  void ClearRecording() { recorded_.clear(); }
  size_t framesPulled() const { return framesPulled_; }

 private:
  Mixer& mixer_;
  bool record_;
  double carry_ = 0.0;
  size_t framesPulled_ = 0;
  std::vector<float> buffer_;
  std::vector<float> recorded_;
};

// Advances a NullAudioDevice by each frame's real time, so a headless game hears its
// sounds end as the desktop one does. Put it on a node kept across scene loads.
class NullAudioPump : public Component {
 public:
  NullAudioDevice* device = nullptr;

 protected:
  void Update() override;
};

}  // namespace tavlo
