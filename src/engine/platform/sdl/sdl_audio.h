#pragma once
// SdlAudioDevice: the desktop sound device. It opens SDL's default output for stereo
// float frames at the mixer's rate (SDL converts if the hardware wants another format)
// and, from SDL's audio thread, pulls each block from the mixer.
#include <memory>
#include <string>

#include "engine/audio/mixer.h"
#include "engine/core/result.h"

namespace tavlo {

class SdlAudioDevice {
 public:
  // Initialises SDL's audio part if needed. Fails with SDL's reason when there is no
  // usable output; the game can then run silent with a NullAudioDevice.
  static Result<std::unique_ptr<SdlAudioDevice>> Open(Mixer& mixer, int bufferFrames = 1024);
  ~SdlAudioDevice();
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // Playback starts unpaused; pausing outputs silence and stops pulling the mixer.
  void SetPaused(bool paused);
  const std::string& driverName() const { return driver_; }
  int bufferFrames() const { return bufferFrames_; }

 private:
  SdlAudioDevice(Mixer& mixer) : mixer_(mixer) {}
  static void Callback(void* self, unsigned char* stream, int bytes);

  Mixer& mixer_;
  unsigned device_ = 0;
  int bufferFrames_ = 0;
  std::string driver_;
};

}  // namespace tavlo
