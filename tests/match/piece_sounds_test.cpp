// Piece sounds: the side decides the variant, the mute setting and missing clips silence
// them.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/builtin_sounds.h"
#include "engine/audio/mixer.h"
#include "engine/store/memory_store.h"
#include "match/pieces/piece_sound_player.h"
#include "match_fixture.h"

namespace tavlo::testing {
namespace {

AudioClipPtr Beep(const char* name) {
  return AudioClip::Create(name, 8000, 1, std::vector<float>(8000, 0.1f)).value();
}

struct SoundWorld {
  // The scene's services outlive it.
  Mixer mixer{8000, 16};
  MemoryStore store;
  MatchFixture f;
  SoundWorld() {
    f.scene.SetService<Mixer>(&mixer);
    f.scene.SetService<SettingsStore>(&store);
  }
  PieceSoundPlayer& Equip(PieceBase* p) {
    auto& s = p->node().AddComponent<PieceSoundPlayer>();
    s._source = &p->node().AddComponent<AudioSource>();
    p->_sounds = &s;
    return s;
  }
};

TEST(PieceSounds, EachSideHearsItsOwnVariantOfTheMoveSounds) {
  for (bool white : {true, false}) {
    SCOPED_TRACE(white ? "white" : "black");
    SoundWorld w;
    PieceBase* tower = w.f.Place(PieceType::Tower, white, 0, white ? 0 : 7);
    PieceSoundPlayer& s = w.Equip(tower);
    s._onStartMovingMine = Beep("start mine");
    s._onEndMovingOpponent = Beep("end theirs");
    w.f.Order(tower, 0, 4);
    w.f.runner.Step();
    EXPECT_EQ(w.mixer.ActiveVoices(), white ? 1 : 0);
    ASSERT_TRUE(w.f.StepUntilStill(tower));
    // White: its start still sounds and it has no landing clip; black: its landing.
    EXPECT_EQ(w.mixer.ActiveVoices(), 1);
    std::vector<float> out(2 * 16000);
    w.mixer.Mix(out.data(), 16000);  // let them end
    EXPECT_EQ(w.mixer.ActiveVoices(), 0);
  }
}

TEST(PieceSounds, MuteSettingAndMissingClipsPlayNothing) {
  SoundWorld w;
  PieceBase* tower = w.f.Place(PieceType::Tower, true, 0, 0);
  PieceSoundPlayer& s = w.Equip(tower);
  s._onSelected = Beep("select");
  s._onSelectButCooldown = Beep("refusal");
  ASSERT_TRUE(w.store.SetInt(kMuteSfxKey, 1).ok());
  s.Select();
  s.PlayOnSelectButCooldown();
  EXPECT_EQ(w.mixer.ActiveVoices(), 0);
  ASSERT_TRUE(w.store.SetInt(kMuteSfxKey, 0).ok());
  s.Die();  // no clip set
  s.StartMoving(true);
  EXPECT_EQ(w.mixer.ActiveVoices(), 0);
  s.PlayOnSelectButCooldown();
  EXPECT_EQ(w.mixer.ActiveVoices(), 1);
}

// The built-in sounds are still being made when the first match starts: a sound the bank
// does not have yet is skipped, and plays once it is there.
TEST(PieceSounds, ABuiltInSoundNotMadeYetIsSkippedAndPlaysOnceMade) {
  SoundWorld w;
  SoundBank bank;
  PieceBase* tower = w.f.Place(PieceType::Tower, true, 0, 0);
  PieceSoundPlayer& s = w.Equip(tower);
  s.UseClips(bank);
  s.Select();
  EXPECT_EQ(w.mixer.ActiveVoices(), 0);
  bank.Add(AudioClip::Create(std::string(sounds::kSelect), 8000, 1, std::vector<float>(800, 0.1f))
               .value());
  s.Select();
  EXPECT_EQ(w.mixer.ActiveVoices(), 1);
  s.Die();  // still missing
  EXPECT_EQ(w.mixer.ActiveVoices(), 1);
}

}  // namespace
}  // namespace tavlo::testing
