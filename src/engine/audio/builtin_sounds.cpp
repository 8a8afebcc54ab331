/*
 * Describes the game's sounds as synthesizer scores and keeps the rendered clips in a bank, looked
 * up by name. Small helpers assemble notes into one-shots, Music lays out looping bars, and
 * BuiltInScores gathers them into a list that is rendered score by score. A score's name becomes
 * its clip's name and so its key in the bank. Copies of a SoundBank share one shelf and its lock,
 * so a clip added through one copy shows up in the others.
 */
#include "engine/audio/builtin_sounds.h"

#include <array>

namespace tavlo {
namespace {

// Vibrato and duty have no parameter and keep SynthNote's defaults; Win and Lose set vibrato on
// the returned note. Callers pass a freqEnd of 0, a steady pitch, just to reach `lowpass`.
SynthNote Note(float start, float length, float freq, Wave wave, float gain, Envelope env,
               float freqEnd = 0.0f, float lowpass = 0.0f) {
  SynthNote n;
  n.start = start;
  n.length = length;
  n.freq = freq;
  n.freqEnd = freqEnd;
  n.wave = wave;
  n.gain = gain;
  n.env = env;
  n.lowpass = lowpass;
  return n;
}

// Leaves length at 0 and loop off, so the renderer runs on until the last release ends. Rendering
// scales the mix to `peak`, so the notes' gains only set their balance against each other.
SynthScore OneShot(std::string_view name, float peak, std::vector<SynthNote> notes) {
  SynthScore s;
  s.name = std::string(name);
  s.peak = peak;
  s.notes = std::move(notes);
  return s;
}

constexpr Envelope kPluck{0.002f, 0.04f, 0.3f, 0.06f};
constexpr Envelope kSoft{0.02f, 0.05f, 0.8f, 0.08f};

// A quick airy lift with a rising blip: a piece leaves its cell.
SynthScore MoveStart(std::string_view name, float pitch, float air) {
  // The noise oscillator ignores frequency, but Synthesize refuses a note without a valid one,
  // hence the 1000. The `air` low-pass gives the noise its colour.
  return OneShot(
      name, 0.55f,
      {Note(0.0f, 0.06f, 1000.0f, Wave::Noise, 0.5f, {0.03f, 0.02f, 0.6f, 0.07f}, 0, air),
       Note(0.0f, 0.05f, pitch, Wave::Sine, 0.5f, {0.004f, 0.02f, 0.6f, 0.05f}, pitch * 1.45f)});
}

// A short wooden knock: a piece lands.
SynthScore MoveEnd(std::string_view name, float pitch) {
  return OneShot(
      name, 0.7f,
      {Note(0.0f, 0.02f, pitch, Wave::Sine, 1.0f, {0.002f, 0.03f, 0.3f, 0.07f}, pitch * 0.55f),
       Note(0.0f, 0.01f, pitch * 2.0f, Wave::Triangle, 0.2f, kPluck),
       Note(0.0f, 0.004f, 1000.0f, Wave::Noise, 0.35f, {0.001f, 0.0f, 1.0f, 0.02f}, 0, 3000.0f)});
}

// Four rounds of 0.25 s, a high tone and then a low one. Each lasts 0.09 s plus a 0.03 s release,
// so it has died away just before the next starts, 0.125 s after it.
SynthScore Alarm() {
  std::vector<SynthNote> notes;
  for (int i = 0; i < 4; ++i) {
    const float t = static_cast<float>(i) * 0.25f;
    notes.push_back(
        Note(t, 0.09f, 880.0f, Wave::Square, 0.4f, {0.004f, 0.0f, 1.0f, 0.03f}, 0, 3000.0f));
    notes.push_back(Note(t + 0.125f, 0.09f, 660.0f, Wave::Square, 0.4f, {0.004f, 0.0f, 1.0f, 0.03f},
                         0, 3000.0f));
  }
  return OneShot(sounds::kAlarm, 0.6f, std::move(notes));
}

// The rising notes start 0.12 s apart and ring for 0.25 s, so they overlap. The chord enters at
// 0.36 s, where a fourth note would fall, and is silent by 1.36 s.
SynthScore Win() {
  std::vector<SynthNote> notes;
  const std::array<float, 3> arp = {72, 76, 79};  // C5 E5 G5
  for (size_t i = 0; i < arp.size(); ++i)
    notes.push_back(Note(0.12f * static_cast<float>(i), 0.1f, MidiToHz(arp[i]), Wave::Triangle,
                         0.5f, {0.005f, 0.05f, 0.7f, 0.15f}));
  for (float m : {76.0f, 79.0f, 84.0f}) {  // the final chord, held
    SynthNote n = Note(0.36f, 0.5f, MidiToHz(m), Wave::Sine, 0.4f, {0.01f, 0.2f, 0.6f, 0.5f});
    n.vibratoHz = 5.0f;
    n.vibratoCents = 12.0f;
    notes.push_back(n);
    notes.push_back(
        Note(0.36f, 0.5f, MidiToHz(m), Wave::Triangle, 0.15f, {0.01f, 0.2f, 0.5f, 0.5f}));
  }
  return OneShot(sounds::kWin, 0.75f, std::move(notes));
}

SynthScore Lose() {
  std::vector<SynthNote> notes;
  const std::array<float, 3> fall = {67, 63, 60};  // G4 Eb4 C4
  for (size_t i = 0; i < fall.size(); ++i) {
    const bool last = i + 1 == fall.size();
    SynthNote n = Note(0.25f * static_cast<float>(i), last ? 0.6f : 0.2f, MidiToHz(fall[i]),
                       Wave::Saw, 0.5f, {0.01f, 0.1f, 0.6f, last ? 0.6f : 0.1f}, 0, 1200.0f);
    if (last) {
      n.freqEnd = MidiToHz(fall[i] - 0.5f);  // sags a little as it fades
      n.vibratoHz = 4.0f;
      n.vibratoCents = 18.0f;
    }
    notes.push_back(n);
  }
  return OneShot(sounds::kLose, 0.7f, std::move(notes));
}

// The bass plays `root` as given; the pad plays `tones` at pitch and the arpeggio an octave
// higher.
struct Chord {
  float root;  // MIDI
  std::array<float, 3> tones;
};

// Music: bars of four beats over a chord progression: a bass on beats 1 and 3, a
// filtered pad held through each bar, an arpeggio in eighth notes and, for the main
// theme, a soft kick and off-beat ticks.
SynthScore Music(std::string_view name, float bpm, const std::vector<Chord>& bars, bool drums,
                 uint32_t seed) {
  SynthScore s;
  s.name = std::string(name);
  s.loop = true;
  s.peak = 0.6f;
  s.seed = seed;
  const float beat = 60.0f / bpm;
  const float bar = 4.0f * beat;
  // Whole bars, so the beat carries across the join: at 120 beats a minute a bar is 2 s and four
  // bars 8 s. The last pad rings 0.35 s past this end, and the renderer adds that tail to the
  // start.
  s.length = bar * static_cast<float>(bars.size());
  for (size_t b = 0; b < bars.size(); ++b) {
    const Chord& c = bars[b];
    const float t0 = bar * static_cast<float>(b);
    for (int half = 0; half < 2; ++half)
      s.notes.push_back(Note(t0 + 2.0f * beat * static_cast<float>(half), 1.7f * beat,
                             MidiToHz(c.root), Wave::Triangle, 0.55f, {0.01f, 0.25f, 0.6f, 0.2f}, 0,
                             700.0f));
    for (float tone : c.tones)
      s.notes.push_back(Note(t0, bar - 0.1f, MidiToHz(tone), Wave::Saw, 0.1f,
                             {0.25f, 0.3f, 0.75f, 0.45f}, 0, 900.0f));
    // Indexes into the three chord tones, so each entry must stay below 3.
    const std::array<size_t, 8> pattern = {0, 1, 2, 1, 0, 2, 1, 2};
    for (size_t e = 0; e < pattern.size(); ++e) {
      SynthNote n = Note(t0 + 0.5f * beat * static_cast<float>(e), 0.3f * beat,
                         MidiToHz(c.tones[pattern[e]] + 12.0f), Wave::Triangle, 0.2f,
                         {0.005f, 0.08f, 0.4f, 0.12f});
      s.notes.push_back(n);
    }
    // Whatever follows this line in the bar is left out of a score without drums.
    if (!drums) continue;
    for (int k = 0; k < 4; ++k) {
      const float t = t0 + beat * static_cast<float>(k);
      if (k % 2 == 0)
        s.notes.push_back(
            Note(t, 0.06f, 130.0f, Wave::Sine, 0.7f, {0.002f, 0.05f, 0.4f, 0.12f}, 45.0f));
      s.notes.push_back(Note(t + 0.5f * beat, 0.01f, 1000.0f, Wave::Noise, 0.12f,
                             {0.001f, 0.0f, 1.0f, 0.03f}, 0, 7000.0f));
    }
  }
  return s;
}

}  // namespace

// SoundMaker renders from the front of this list, so the long loops stay at the end where they do
// not hold up the effects. Names must differ, as the bank keeps one clip per name.
std::vector<SynthScore> BuiltInScores() {
  using namespace sounds;
  std::vector<SynthScore> all;
  all.push_back(MoveStart(kMoveStartMine, 440.0f, 1800.0f));
  all.push_back(MoveEnd(kMoveEndMine, 520.0f));
  all.push_back(MoveStart(kMoveStartOpponent, 310.0f, 1200.0f));
  all.push_back(MoveEnd(kMoveEndOpponent, 390.0f));
  all.push_back(
      OneShot(kSelect, 0.6f,
              {Note(0.0f, 0.035f, 880.0f, Wave::Triangle, 0.6f, {0.003f, 0.02f, 0.6f, 0.05f}),
               Note(0.05f, 0.04f, 1320.0f, Wave::Triangle, 0.6f, {0.003f, 0.02f, 0.6f, 0.06f})}));
  all.push_back(OneShot(
      kRefusal, 0.6f,
      {Note(0.0f, 0.08f, 180.0f, Wave::Square, 0.5f, {0.004f, 0.02f, 0.8f, 0.03f}, 150.0f, 1400.0f),
       Note(0.13f, 0.1f, 150.0f, Wave::Square, 0.5f, {0.004f, 0.02f, 0.8f, 0.05f}, 120.0f,
            1400.0f)}));
  all.push_back(OneShot(
      kCapture, 0.85f,
      {Note(0.0f, 0.06f, 1000.0f, Wave::Noise, 0.7f, {0.002f, 0.08f, 0.3f, 0.15f}, 0, 2500.0f),
       Note(0.0f, 0.12f, 260.0f, Wave::Sine, 0.9f, {0.003f, 0.1f, 0.5f, 0.15f}, 60.0f),
       Note(0.0f, 0.08f, 130.0f, Wave::Square, 0.3f, {0.003f, 0.05f, 0.5f, 0.1f}, 65.0f, 900.0f)}));
  all.push_back(OneShot(kCountdownTick, 0.6f,
                        {Note(0.0f, 0.03f, 1000.0f, Wave::Sine, 1.0f, {0.002f, 0.05f, 0.2f, 0.08f}),
                         Note(0.0f, 0.02f, 2000.0f, Wave::Sine, 0.2f, kPluck)}));
  all.push_back(
      OneShot(kCountdownGo, 0.7f,
              {Note(0.0f, 0.25f, 1500.0f, Wave::Sine, 0.8f, {0.003f, 0.1f, 0.6f, 0.2f}),
               Note(0.0f, 0.25f, 750.0f, Wave::Triangle, 0.4f, {0.003f, 0.1f, 0.6f, 0.2f})}));
  all.push_back(Alarm());
  all.push_back(Win());
  all.push_back(Lose());
  all.push_back(OneShot(
      kButton, 0.5f,
      {Note(0.0f, 0.012f, 1400.0f, Wave::Sine, 1.0f, {0.001f, 0.02f, 0.2f, 0.03f}, 900.0f),
       Note(0.0f, 0.003f, 1000.0f, Wave::Noise, 0.3f, {0.001f, 0.0f, 1.0f, 0.01f}, 0, 5000.0f)}));
  all.push_back(
      OneShot(kAddPoint, 0.6f, {Note(0.0f, 0.08f, 660.0f, Wave::Sine, 1.0f, kSoft, 990.0f)}));
  all.push_back(
      OneShot(kRemovePoint, 0.6f, {Note(0.0f, 0.08f, 660.0f, Wave::Sine, 1.0f, kSoft, 440.0f)}));
  // A minor, F, C, G at 120 beats a minute: 8 s.
  all.push_back(Music(
      kMusicMain, 120.0f,
      {{45, {69, 72, 76}}, {41, {65, 69, 72}}, {48, {67, 72, 76}}, {43, {67, 71, 74}}}, true, 7));
  // C, A minor, F, G at 96: a calmer 10 s for the map.
  all.push_back(Music(
      kMusicMap, 96.0f,
      {{48, {64, 67, 72}}, {45, {64, 69, 72}}, {41, {65, 69, 72}}, {43, {62, 67, 71}}}, false, 11));
  return all;
}

// All or nothing: the first score that fails ends the run, and the clips made so far go with the
// local bank.
Result<SoundBank> SoundBank::MakeBuiltIn(int sampleRate) {
  SoundBank bank;
  for (const SynthScore& score : BuiltInScores()) {
    auto clip = Synthesize(score, sampleRate);
    if (!clip) return Result<SoundBank>::Error(clip.error());
    bank.Add(std::move(clip.value()));
  }
  return bank;
}

// The map's transparent comparison lets a string_view be looked up without building a std::string.
AudioClipPtr SoundBank::Get(std::string_view name) const {
  std::lock_guard<std::mutex> hold(shelf_->lock);
  auto it = shelf_->clips.find(name);
  return it == shelf_->clips.end() ? nullptr : it->second;
}

// Copied under the lock, so the caller can walk the result while another thread adds clips.
std::map<std::string, AudioClipPtr, std::less<>> SoundBank::clips() const {
  std::lock_guard<std::mutex> hold(shelf_->lock);
  return shelf_->clips;
}

// A null clip is ignored; a clip whose name is already there replaces the old one.
void SoundBank::Add(AudioClipPtr clip) {
  if (!clip) return;
  std::lock_guard<std::mutex> hold(shelf_->lock);
  shelf_->clips[clip->name()] = std::move(clip);
}

}  // namespace tavlo
