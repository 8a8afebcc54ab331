/*
 * Drives the Mixer directly, without a scene or device, and checks its output sample by sample.
 * Small helpers make clips with known contents, and Pull asks for a number of frames and returns
 * them as interleaved stereo. Time in the mixer moves only when Pull is called, so volume changes
 * and stops made between two pulls take effect at the start of the second. The last test covers
 * clips that are refused when created or played.
 */
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace tavlo {
namespace {

AudioClipPtr Clip(std::vector<float> samples, int channels = 1, int rate = 48000) {
  auto c = AudioClip::Create("test", rate, channels, std::move(samples));
  // EXPECT rather than ASSERT, because ASSERT can only be used in functions that return void.
  EXPECT_TRUE(c.ok()) << c.error();
  return c.value();
}

AudioClipPtr Constant(float v, size_t frames) {
  return Clip(std::vector<float>(frames, v));
}

// Counts up from 0 by 1/10000 per frame: shows where in the clip a voice is.
AudioClipPtr Ramp(size_t frames) {
  std::vector<float> s(frames);
  for (size_t i = 0; i < frames; ++i) s[i] = static_cast<float>(i) / 10000.0f;
  return Clip(std::move(s));
}

// The result holds two floats per frame: out[2 * f] is the left sample of frame f and out[2 * f +
// 1] the right.
std::vector<float> Pull(Mixer& m, size_t frames) {
  std::vector<float> out(frames * 2);
  m.Mix(out.data(), frames);
  return out;
}

TEST(Mixer, SumsVoicesWithTheirVolumesBusesAndChannels) {
  Mixer m;
  m.Play(Constant(0.25f, 1000), AudioBus::Effects);
  m.Play(Constant(0.5f, 1000), AudioBus::Music, {.volume = 0.5f});
  m.Play(Clip({0.1f, -0.1f, 0.1f, -0.1f}, 2), AudioBus::Effects);  // stereo: left and right differ
  auto out = Pull(m, 2);
  EXPECT_FLOAT_EQ(out[0], 0.25f + 0.25f + 0.1f);
  EXPECT_FLOAT_EQ(out[1], 0.25f + 0.25f - 0.1f);

  m.SetBusVolume(AudioBus::Music, 0.0f);
  m.SetMasterVolume(0.5f);
  out = Pull(m, 1000);
  // Frame 900 lies past the volume ramp and before the 1000-frame clips run out. The stereo clip
  // ended with the first pull, leaving 0.25 * 0.5 = 0.125.
  EXPECT_FLOAT_EQ(out[2 * 900], 0.125f) << "after the ramp: effects at half, music silent";
}

TEST(Mixer, LoudMixesAreClampedToFullScale) {
  Mixer m;
  for (int i = 0; i < 3; ++i) m.Play(Constant(0.5f, 10), AudioBus::Effects);
  m.Play(Constant(-0.9f, 10), AudioBus::Music);
  m.Play(Constant(-0.9f, 10), AudioBus::Music);
  auto out = Pull(m, 1);
  // 1.5 - 1.8 = -0.3. Only the finished sum may be clamped: limiting the three effects to 1.0
  // first would give -0.8.
  EXPECT_FLOAT_EQ(out[0], -0.3f);
  Mixer loud;
  for (int i = 0; i < 3; ++i) loud.Play(Constant(0.5f, 10), AudioBus::Effects);
  EXPECT_FLOAT_EQ(Pull(loud, 1)[0], 1.0f);
}

TEST(Mixer, MutingABusRampsToSilenceAndKeepsItsPlaceInTime) {
  Mixer m;
  const size_t ramp = static_cast<size_t>(Mixer::kRampSeconds * m.sampleRate());  // 240 frames
  m.Play(Ramp(20000), AudioBus::Music, {.loop = true});
  m.Play(Constant(0.01f, 20000), AudioBus::Effects);
  Pull(m, 1000);
  m.SetBusMuted(AudioBus::Music, true);
  EXPECT_TRUE(m.IsBusMuted(AudioBus::Music));
  auto out = Pull(m, 1000);
  // The constant effects voice is subtracted to leave the music. Its clip rises by 0.0001 a frame,
  // but the fade takes off about 0.1 / 240 = 0.0004, so the product still falls.
  for (size_t f = 1; f < ramp; ++f)
    EXPECT_LE(out[2 * f] - 0.01f, (out[2 * (f - 1)] - 0.01f) + 1e-6f);
  for (size_t f = ramp; f < 1000; ++f) ASSERT_FLOAT_EQ(out[2 * f], 0.01f) << "frame " << f;

  m.SetBusMuted(AudioBus::Music, false);
  out = Pull(m, 1000);
  // 3000 frames in: the track went on while muted.
  EXPECT_NEAR(out[2 * 999], 0.01f + 0.2999f, 1e-5f);
}

TEST(Mixer, AFinishedOneShotFreesItsVoice) {
  Mixer m(48000, 2);
  const VoiceId a = m.Play(Constant(0.5f, 100), AudioBus::Effects);
  const VoiceId b = m.Play(Constant(0.5f, 100), AudioBus::Effects);
  EXPECT_NE(a, 0u);
  // Id 0 means no voice was given. A full mixer drops the new sound and leaves the playing ones
  // alone.
  EXPECT_EQ(m.Play(Constant(0.5f, 100), AudioBus::Effects), 0u) << "every voice busy: dropped";
  EXPECT_EQ(m.ActiveVoices(), 2);
  auto out = Pull(m, 150);
  // Frame 99 is the last one of both clips, 0.5 + 0.5; frame 100 must already be silent.
  EXPECT_FLOAT_EQ(out[2 * 99], 1.0f);
  EXPECT_FLOAT_EQ(out[2 * 100], 0.0f);
  EXPECT_FALSE(m.IsPlaying(a));
  EXPECT_FALSE(m.IsPlaying(b));
  EXPECT_EQ(m.ActiveVoices(), 0);
  EXPECT_NE(m.Play(Constant(0.5f, 100), AudioBus::Effects), 0u);
}

TEST(Mixer, StopFadesOutThenFreesTheVoice) {
  Mixer m;
  const VoiceId v = m.Play(Constant(0.8f, 48000), AudioBus::Effects, {.loop = true});
  Pull(m, 10);
  m.Stop(v);
  // The id counts as stopped at once, while the voice itself stays in use until its fade has been
  // mixed.
  EXPECT_FALSE(m.IsPlaying(v));
  // 400 frames outlast the 240-frame fade, so both the falling part and the silence after it are
  // seen.
  auto out = Pull(m, 400);
  EXPECT_GT(out[0], 0.7f) << "no jump to silence";
  for (size_t f = 1; f < 400; ++f) ASSERT_LE(out[2 * f], out[2 * (f - 1)]);
  EXPECT_EQ(out[2 * 399], 0.0f);
  EXPECT_EQ(m.ActiveVoices(), 0);
}

TEST(Mixer, LoopingMusicJoinsWithoutASeam) {
  // One period of a 1 kHz sine at 48 kHz; looped, it must read as an endless sine.
  std::vector<float> period(48);
  auto sine = [](size_t i) {
    return std::sin(2.0 * std::numbers::pi * static_cast<double>(i) / 48.0);
  };
  for (size_t i = 0; i < 48; ++i) period[i] = static_cast<float>(sine(i));
  Mixer m;
  m.Play(Clip(period), AudioBus::Music, {.loop = true});
  auto out = Pull(m, 4800);
  // A sample dropped or repeated at the join would shift the phase, and the error would show in
  // the passes that follow. 4800 frames make 100 passes.
  for (size_t f = 0; f < 4800; ++f) ASSERT_NEAR(out[2 * f], sine(f), 1e-6) << "frame " << f;
  EXPECT_EQ(m.ActiveVoices(), 1);
}

TEST(Mixer, ClipsAtAnotherRateAreResampled) {
  Mixer m;
  m.Play(Clip({0.0f, 0.2f, 0.4f, 0.6f}, 1, 24000), AudioBus::Effects);
  auto out = Pull(m, 10);
  // At half the mixer's rate, the read position moves half a clip frame per output frame. Frame 1
  // lies between 0.0 and 0.2, giving 0.1; frame 7 lies between the last sample and the silence
  // after it, giving 0.3.
  const float expected[] = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.3f, 0.0f, 0.0f};
  for (size_t f = 0; f < 10; ++f) EXPECT_NEAR(out[2 * f], expected[f], 1e-6f) << f;
  EXPECT_EQ(m.ActiveVoices(), 0);
}

TEST(AudioClip, BadLayoutsAreRefusedWithAReason) {
  struct Case {
    int rate, channels;
    std::vector<float> samples;
    const char* message;
  };
  const Case cases[] = {
      {48000, 3, {0, 0, 0}, "only mono (1) and stereo (2)"},
      {0, 1, {0}, "sample rate 0 Hz"},
      {48000, 2, {0, 0, 0}, "whole stereo frames"},
      {48000, 1, {0, NAN}, "sample 1 is not a number"},
  };
  for (const Case& c : cases) {
    auto r = AudioClip::Create("boom", c.rate, c.channels, c.samples);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("'boom'"), std::string::npos) << r.error();
    EXPECT_NE(r.error().find(c.message), std::string::npos) << r.error();
  }
  Mixer m;
  EXPECT_EQ(m.Play(nullptr, AudioBus::Effects), 0u);
  // An empty clip can be created, but playing it gives no voice, just like a null clip.
  EXPECT_EQ(m.Play(Clip({}), AudioBus::Effects), 0u);
}

}  // namespace
}  // namespace tavlo
