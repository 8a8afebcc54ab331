#pragma once
// A small synthesizer: a sound is a score of notes, each an oscillator shaped by an
// attack-decay-sustain-release envelope, with an optional pitch glide, vibrato and
// low-pass filter. Rendering is deterministic (noise comes from a seeded generator) and
// normalised to a chosen peak, so every sample lies inside [-1, 1]. Envelopes start and
// end at zero, so sounds never click on and off.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/result.h"

namespace tavlo {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

struct Envelope {
  float attack = 0.005f;  // seconds from silence to full level (at least 1 ms)
  float decay = 0.05f;    // seconds from full level down to `sustain`
  float sustain = 0.7f;   // level held until the note is released
  float release = 0.08f;  // seconds from the held level back to silence
};

struct SynthNote {
  float start = 0.0f;    // seconds into the sound
  float length = 0.1f;   // seconds held before the release begins
  float freq = 440.0f;   // Hz at the start
  float freqEnd = 0.0f;  // Hz at the very end (an exponential glide); 0: steady
  Wave wave = Wave::Sine;
  float gain = 1.0f;
  Envelope env;
  float lowpass = 0.0f;  // cut-off in Hz of a gentle one-pole filter; 0: none
  float vibratoHz = 0.0f;
  float vibratoCents = 0.0f;
  float duty = 0.5f;  // for Square
};

struct SynthScore {
  std::string name;
  // Seconds. For a one-shot 0 means "until the last release ends". A loop needs it: notes
  // that ring past the end wrap round to the start, so the loop joins without a seam.
  float length = 0.0f;
  bool loop = false;
  float peak = 0.8f;  // the loudest sample after normalising
  uint32_t seed = 1;  // for noise notes
  std::vector<SynthNote> notes = {};
};

// The frequency of a MIDI note number (69 = A4 = 440 Hz).
float MidiToHz(float note);

// Mono samples at `sampleRate`; deterministic for a given score and rate.
std::vector<float> RenderScore(const SynthScore& score, int sampleRate);
// Checks the score (finite, positive times and frequencies below the Nyquist limit) and
// renders it to a mono clip named after it.
Result<AudioClipPtr> Synthesize(const SynthScore& score, int sampleRate);

}  // namespace tavlo
