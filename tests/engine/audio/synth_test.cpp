/*
 * Renders the built-in sound scores and checks the samples, then the bank that holds them and the
 * WAV files written from them. RenderScore turns a score into samples, Synthesize does so with
 * checks and a readable error, and SoundBank keeps the finished clips by name. The tests judge
 * general properties such as peak level, length and quiet ends, so a score can be retuned without
 * new expected samples. The WAV tests write below the test output folder.
 */
#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/builtin_sounds.h"
#include "engine/audio/wav.h"

namespace tavlo {
namespace {

constexpr int kRate = 48000;

// The largest absolute sample, or 0 for an empty list.
float Peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::abs(v));
  return p;
}

// The largest jump between neighbouring samples, used as the measure for a click. Lists with fewer
// than two samples give 0.
float LargestStep(const std::vector<float>& s) {
  float m = 0;
  for (size_t i = 1; i < s.size(); ++i) m = std::max(m, std::abs(s[i] - s[i - 1]));
  return m;
}

TEST(Synth, EveryBuiltInSoundIsDeterministicBoundedAndClickFree) {
  for (const SynthScore& score : BuiltInScores()) {
    SCOPED_TRACE(score.name);
    const std::vector<float> a = RenderScore(score, kRate);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, RenderScore(score, kRate)) << "same score, same samples";
    // The rendered sound is scaled so that its loudest sample meets the peak named in the score.
    EXPECT_NEAR(Peak(a), score.peak, 1e-6f);
    EXPECT_LE(Peak(a), 1.0f);
    if (score.loop) {
      // A loop must have exactly its stated length: a note ringing on past the end may not make it
      // longer, or the music would lose its beat at the seam.
      EXPECT_EQ(a.size(), static_cast<size_t>(std::llround(score.length * kRate)));
      // The seam from the last sample back to the first is no bigger a step than any
      // step inside the loop.
      EXPECT_LE(std::abs(a.front() - a.back()), LargestStep(a));
    } else {
      EXPECT_EQ(a.front(), 0.0f);
      EXPECT_NEAR(a.back(), 0.0f, 1e-5f);
      // The first and last millisecond stay quiet: envelopes rise from and fall to zero.
      const size_t ms = kRate / 1000;
      // 48 / 4 = 12 samples are taken at each end. The start may reach 35% of the peak, as a sound
      // effect may rise quickly; the end has to be much quieter.
      const std::vector<float> head(a.begin(), a.begin() + ms / 4);
      const std::vector<float> tail(a.end() - ms / 4, a.end());
      EXPECT_LT(Peak(head), 0.35f * score.peak);
      EXPECT_LT(Peak(tail), 0.05f * score.peak);
      EXPECT_LT(a.size(), static_cast<size_t>(2.5 * kRate)) << "a sound effect stays short";
    }
  }
}

TEST(Synth, BankHoldsEveryGameSound) {
  auto bank = SoundBank::MakeBuiltIn(kRate);
  ASSERT_TRUE(bank.ok()) << bank.error();
  for (std::string_view name :
       {sounds::kMoveStartMine, sounds::kMoveEndMine, sounds::kMoveStartOpponent,
        sounds::kMoveEndOpponent, sounds::kSelect, sounds::kRefusal, sounds::kCapture,
        sounds::kCountdownTick, sounds::kCountdownGo, sounds::kAlarm, sounds::kWin, sounds::kLose,
        sounds::kButton, sounds::kAddPoint, sounds::kRemovePoint, sounds::kMusicMain,
        sounds::kMusicMap}) {
    AudioClipPtr clip = bank->Get(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_EQ(clip->sampleRate(), kRate);
  }
  EXPECT_NEAR(bank->Get(sounds::kMusicMain)->lengthSeconds(), 8.0, 1e-9);
  EXPECT_NEAR(bank->Get(sounds::kMusicMap)->lengthSeconds(), 10.0, 1e-9);
  // An unknown name gives a null clip, so callers have to check the result.
  EXPECT_EQ(bank->Get("no_such_sound"), nullptr);
  // Another device rate renders the same sounds at that rate.
  auto cd = SoundBank::MakeBuiltIn(44100);
  ASSERT_TRUE(cd.ok());
  // Length in seconds stays the same while the frame count follows the rate: 8 * 44100 = 352800.
  EXPECT_EQ(cd->Get(sounds::kMusicMain)->frameCount(), 8u * 44100u);
}

TEST(Synth, BadScoresAreRefusedWithTheSoundAndNoteNamed) {
  struct Case {
    SynthNote note;
    bool loop;
    const char* message;
  };
  SynthNote ok;
  SynthNote high = ok;
  // Above 24000 Hz, half of kRate, a tone cannot be represented and would sound as a lower one.
  high.freq = 30000;
  SynthNote zero = ok;
  zero.length = 0;
  SynthNote late = ok;
  late.start = 5;
  const Case cases[] = {{high, false, "half the sample rate"},
                        {zero, false, "length must be positive"},
                        {late, true, "after the end of the loop"}};
  for (const Case& c : cases) {
    // The good note stands first, so the bad one has index 1 and the message must name it and not
    // the score as a whole. Only the late note needs a loop, whose 1 s length it starts after.
    SynthScore s{
        .name = "zap", .length = c.loop ? 1.0f : 0.0f, .loop = c.loop, .notes = {ok, c.note}};
    auto r = Synthesize(s, kRate);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("'zap', note 1"), std::string::npos) << r.error();
    EXPECT_NE(r.error().find(c.message), std::string::npos) << r.error();
  }
  // A score without notes is refused too.
  EXPECT_FALSE(Synthesize(SynthScore{.name = "empty"}, kRate).ok());
}

TEST(Wav, EveryBuiltInSoundIsWrittenAndReadsBack) {
  const std::filesystem::path dir = std::filesystem::path(TAVLO_TEST_OUTPUT_DIR) / "sounds";
  std::filesystem::create_directories(dir);
  auto bank = SoundBank::MakeBuiltIn(kRate);
  ASSERT_TRUE(bank.ok());
  for (const auto& [name, clip] : bank->clips()) {
    const std::string path = (dir / (name + ".wav")).string();
    // ASSERT stops at the first failure, since reading back a file that was not written would only
    // add noise.
    ASSERT_TRUE(WriteWav(path, *clip)) << path;
    auto back = ReadWav(path);
    ASSERT_TRUE(back.ok()) << back.error();
    ASSERT_EQ(back.value()->frameCount(), clip->frameCount());
    EXPECT_EQ(back.value()->sampleRate(), kRate);
    // Checking one sample in 97 keeps the test quick. The tolerance allows for rounding to about
    // the fineness of 16-bit samples.
    for (size_t i = 0; i < clip->samples().size(); i += 97)
      ASSERT_NEAR(back.value()->samples()[i], clip->samples()[i], 1.0f / 32000.0f);
  }
  // No partly written file may remain beside the finished one.
  EXPECT_FALSE(std::filesystem::exists(dir / "win.wav.part"));
}

TEST(Wav, ErrorsNameTheFile) {
  auto clip = AudioClip::Create("c", kRate, 1, {0.0f}).value();
  Status s = WriteWav("/nonexistent-folder/x.wav", *clip);
  ASSERT_FALSE(s);
  EXPECT_NE(s.message().find("/nonexistent-folder/x.wav"), std::string::npos) << s.message();

  const std::filesystem::path dir = std::filesystem::path(TAVLO_TEST_OUTPUT_DIR) / "sounds";
  // Created here as well, so that this test can run on its own.
  std::filesystem::create_directories(dir);
  const std::string junk = (dir / "junk.wav").string();
  {
    std::FILE* f = std::fopen(junk.c_str(), "wb");
    std::fputs("RIFF\x10\0\0\0WAVEdata\xff\xff\xff\x7f", f);
    // Closing flushes the bytes to disk before ReadWav opens the same path.
    std::fclose(f);
  }
  auto r = ReadWav(junk);
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().find(junk), std::string::npos);
  EXPECT_FALSE(ReadWav((dir / "missing.wav").string()).ok());
}

}  // namespace
}  // namespace tavlo
