/*
 * Connects the mixer to SDL's default output. Open gives SDL the new object's address as callback
 * data and unpauses as its last step; from then on Callback runs on SDL's audio thread until the
 * destructor closes the device. The mixer is held by reference, so it must outlive this object.
 */
#include "engine/platform/sdl/sdl_audio.h"

#include <SDL.h>

namespace tavlo {

Result<std::unique_ptr<SdlAudioDevice>> SdlAudioDevice::Open(Mixer& mixer, int bufferFrames) {
  using R = Result<std::unique_ptr<SdlAudioDevice>>;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    return R::Error(std::string("no sound: SDL audio did not start: ") + SDL_GetError());
  std::unique_ptr<SdlAudioDevice> dev(new SdlAudioDevice(mixer));
  SDL_AudioSpec want{};
  want.freq = mixer.sampleRate();
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  // The range check also guards the narrowing to Uint16: 70000 would wrap to 4464, but becomes
  // 1024 instead.
  want.samples =
      static_cast<Uint16>(bufferFrames > 0 && bufferFrames <= 8192 ? bufferFrames : 1024);
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = dev.get();
  SDL_AudioSpec got{};
  // No allowed changes: SDL converts to whatever the hardware takes, so the mixer's
  // format and rate hold.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (id == 0) {
    // Copied before the next SDL call can replace the text. device_ is still 0, so the destructor
    // will not quit the subsystem a second time.
    const std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return R::Error("no sound: the audio output could not be opened: " + reason);
  }
  dev->device_ = id;
  dev->bufferFrames_ = got.samples;
  const char* driver = SDL_GetCurrentAudioDriver();
  dev->driver_ = driver ? driver : "";
  SDL_PauseAudioDevice(id, 0);
  return R(std::move(dev));
}

SdlAudioDevice::~SdlAudioDevice() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);  // waits for the callback to return
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlAudioDevice::SetPaused(bool paused) {
  SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudioDevice::Callback(void* self, unsigned char* stream, int bytes) {
  auto* dev = static_cast<SdlAudioDevice*>(self);
  // A stereo float frame takes 8 bytes, so a block of 8192 bytes holds 1024 frames.
  const auto frames = static_cast<size_t>(bytes) / (2 * sizeof(float));
  dev->mixer_.Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace tavlo
