#include "engine/platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace tavlo {
namespace {

// SDL's "disk" driver writes what the device plays to a file instead of a sound card,
// so the whole path (SDL thread, callback, mixer) is checked sample by sample.
TEST(SdlAudioDevice, PlaysTheMixerThroughSdl) {
  const std::filesystem::path dir = std::filesystem::path(TAVLO_TEST_OUTPUT_DIR) / "sdl_audio";
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "out.raw").string();
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);

  Mixer mixer;
  auto clip =
      AudioClip::Create("tone", 48000, 2, {0.25f, -0.5f, 0.25f, -0.5f, 0.25f, -0.5f}).value();
  const VoiceId voice = mixer.Play(clip, AudioBus::Effects);
  {
    auto dev = SdlAudioDevice::Open(mixer, 512);
    ASSERT_TRUE(dev.ok()) << dev.error();
    EXPECT_EQ(dev.value()->driverName(), "disk");
    // Waits for SDL's thread to pull; bounded, and the outcome does not depend on speed.
    for (int i = 0; i < 500 && mixer.IsPlaying(voice); ++i) SDL_Delay(10);
    EXPECT_FALSE(mixer.IsPlaying(voice));
  }  // closing waits for the callback to finish

  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GE(bytes.size(), 8 * sizeof(float));
  std::vector<float> frames(bytes.size() / sizeof(float));
  std::memcpy(frames.data(), bytes.data(), frames.size() * sizeof(float));
  // SDL's thread may write silence while the device is still paused after opening (more
  // often on a busy machine), so the clip is looked for after any leading silence.
  size_t start = 0;
  while (start < frames.size() && frames[start] == 0.0f) ++start;
  ASSERT_LE(start + 7, frames.size()) << "the clip never reached the device";
  EXPECT_FLOAT_EQ(frames[start + 0], 0.25f);
  EXPECT_FLOAT_EQ(frames[start + 1], -0.5f);
  EXPECT_FLOAT_EQ(frames[start + 5], -0.5f);
  EXPECT_FLOAT_EQ(frames[start + 6], 0.0f) << "silence after the clip";
}

TEST(SdlAudioDevice, AnUnknownDriverIsAClearError) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Mixer mixer;
  auto dev = SdlAudioDevice::Open(mixer);
  ASSERT_FALSE(dev.ok());
  EXPECT_NE(dev.error().find("no sound"), std::string::npos) << dev.error();
}

}  // namespace
}  // namespace tavlo
