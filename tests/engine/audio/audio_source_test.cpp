/*
 * Plays AudioSource components through a real Mixer into a null device and checks the recorded
 * samples and voice counts. A Stage wires these together: the mixer is registered as a scene
 * service, and a pump component pulls 0.1 s of sound per frame. The clips hold one constant value,
 * so the last recorded sample shows the volume in force directly. The final tests cover a scene
 * without a mixer and the device alone.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/null_audio_device.h"
#include "engine/core/runner.h"
#include "engine/core/scene.h"

namespace tavlo {
namespace {

AudioClipPtr Tone(float value, double seconds) {
  return AudioClip::Create("tone", 48000, 1,
                           std::vector<float>(static_cast<size_t>(seconds * 48000), value))
      .value();
}

// A scene with sound, stepped at 10 frames a second; the pump pulls the mixer through
// the null device at the start of each frame.
struct Stage {
  // The mixer and device are declared before the scene, so they outlive the sources and the pump
  // in it.
  Mixer mixer;
  NullAudioDevice device{mixer, true};
  Scene scene;
  Runner runner{scene, 0.1};
  Stage() {
    scene.SetService<Mixer>(&mixer);
    scene.CreateNode("audio")->AddComponent<NullAudioPump>().device = &device;
  }
  void Frames(int n) { runner.Step(n); }
  // Samples are interleaved left and right, so the second from the end is the last left one. At
  // least one frame must have been recorded first.
  float LastLeft() const { return device.recorded()[device.recorded().size() - 2]; }
};

TEST(AudioSource, OneShotPlaysOnceAndEnds) {
  Stage s;
  auto& src = s.scene.CreateNode("pawn")->AddComponent<AudioSource>();
  s.Frames(1);
  src.PlayOneShot(Tone(0.5f, 0.25));
  EXPECT_TRUE(src.IsPlaying());
  // 0.2 s of the 0.25 s tone has played. The third frame plays the remaining 0.05 s and ends in
  // silence.
  s.Frames(2);
  EXPECT_TRUE(src.IsPlaying());
  EXPECT_FLOAT_EQ(s.LastLeft(), 0.5f);
  s.Frames(1);
  EXPECT_FALSE(src.IsPlaying());
  EXPECT_EQ(s.mixer.ActiveVoices(), 0);
  EXPECT_EQ(s.LastLeft(), 0.0f);
}

TEST(AudioSource, PlayRestartsItsClipAndLoops) {
  Stage s;
  auto& music = s.scene.CreateNode("music")->AddComponent<AudioSource>();
  music.clip = Tone(0.2f, 0.15);
  music.loop = true;
  music.bus = AudioBus::Music;
  music.Play();
  music.Play();  // the first voice fades, one remains
  s.Frames(20);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_EQ(s.mixer.ActiveVoices(), 1);
  // A second voice still sounding would read 0.4 here. The 2 s run takes the 0.15 s clip through
  // its loop point about 13 times.
  EXPECT_FLOAT_EQ(s.LastLeft(), 0.2f);
  music.Stop();
  s.Frames(1);
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_EQ(s.mixer.ActiveVoices(), 0);
}

TEST(AudioSource, MuteAndVolumeAndBusMute) {
  Stage s;
  auto& src = s.scene.CreateNode("sfx")->AddComponent<AudioSource>();
  src.clip = Tone(0.8f, 10);
  src.SetVolume(0.5f);
  src.Play();
  s.Frames(1);
  // 0.8 * 0.5 = 0.4. A frame is much longer than the mixer's volume ramps, so the last sample
  // shows the settled level.
  EXPECT_FLOAT_EQ(s.LastLeft(), 0.4f);
  src.SetMute(true);
  s.Frames(1);
  EXPECT_EQ(s.LastLeft(), 0.0f);
  EXPECT_TRUE(src.IsPlaying()) << "a muted source still plays, silently";
  src.SetMute(false);
  s.mixer.SetBusMuted(AudioBus::Effects, true);
  s.Frames(1);
  EXPECT_EQ(s.LastLeft(), 0.0f);
  s.mixer.SetBusMuted(AudioBus::Effects, false);
  s.Frames(1);
  EXPECT_FLOAT_EQ(s.LastLeft(), 0.4f);
}

TEST(AudioSource, DisablingOrDestroyingStopsTheSound) {
  Stage s;
  Node* a = s.scene.CreateNode("a");
  Node* b = s.scene.CreateNode("b");
  auto& sa = a->AddComponent<AudioSource>();
  auto& sb = b->AddComponent<AudioSource>();
  sa.clip = sb.clip = Tone(0.3f, 10);
  sa.Play();
  sb.Play();
  s.Frames(1);
  a->SetActive(false);
  s.scene.Destroy(b);  // its end hooks run at the end of the next frame
  // Two frames are needed: the pump pulls at the start of a frame, so a voice stopped by an end
  // hook fades out in the following one.
  s.Frames(2);
  EXPECT_EQ(s.mixer.ActiveVoices(), 0);
  EXPECT_EQ(s.LastLeft(), 0.0f);
  sa.Play();  // an inactive source plays nothing
  EXPECT_EQ(s.mixer.ActiveVoices(), 0);
}

TEST(AudioSource, WithoutAMixerNothingPlaysAndNothingBreaks) {
  Scene scene;
  Runner runner(scene);
  auto& src = scene.CreateNode("quiet")->AddComponent<AudioSource>();
  src.clip = Tone(0.3f, 1);
  src.Play();
  src.PlayOneShot(src.clip);
  EXPECT_FALSE(src.IsPlaying());
  src.SetMute(true);
  src.Stop();
  runner.Step(3);
}

TEST(NullAudioDevice, ManyShortStepsPullExactlyTheRightNumberOfFrames) {
  Mixer m(44100);
  NullAudioDevice d(m);
  // Each step is worth 1470 frames, but 1/30 has no exact binary form. Rounding must not lose
  // frames from step to step.
  for (int i = 0; i < 30; ++i) d.Advance(1.0 / 30.0);
  EXPECT_EQ(d.framesPulled(), 44100u);
}

}  // namespace
}  // namespace tavlo
