/*
 * Turns a score into mono samples. Synthesize checks the score first, because RenderScore does not
 * check it again, and then wraps the samples in a clip. RenderScore runs each note through
 * oscillator, low-pass filter and envelope, adds it to a shared buffer, and scales the whole
 * buffer to the chosen peak at the end. Times are in seconds and phase counts cycles from 0 to 1.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavlo {
namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

float NoteDuration(const SynthNote& n) {
  return n.length + n.env.release;
}

// The floor of 1 ms also keeps HeldLevel from dividing by zero.
float AttackOf(const Envelope& e) {
  return std::max(e.attack, 0.001f);
}

// The level while the note is held (before the release), `t` seconds in.
float HeldLevel(const Envelope& e, float t) {
  const float a = AttackOf(e);
  if (t < a) return t / a;
  if (e.decay > 0.0f && t < a + e.decay) return 1.0f - (1.0f - e.sustain) * (t - a) / e.decay;
  return e.sustain;
}

// The release fades from the level reached at `length`, which may lie mid-decay. With attack
// 0.002, decay 0.03, sustain 0.3 and length 0.02, that level is 1 - 0.7 * 0.018 / 0.03 = 0.58, and
// the fade starts there without a jump.
float Level(const SynthNote& n, float t) {
  if (t < 0.0f) return 0.0f;
  if (t < n.length) return HeldLevel(n.env, t);
  const float released = t - n.length;
  if (n.env.release <= 0.0f || released >= n.env.release) return 0.0f;
  return HeldLevel(n.env, n.length) * (1.0f - released / n.env.release);
}

// Rounds off the corners of a jump in the waveform, so square and saw waves do not alias
// into harsh whistles.
double PolyBlep(double p, double dt) {
  // `p` is the phase since the jump and `dt` the phase per sample, so only the samples next to the
  // jump change. The correction is -1 just after it and nears +1 just before, which brings both
  // sides of a square's edge to 0.
  if (p < dt) {
    p /= dt;
    return p + p - p * p - 1.0;
  }
  if (p > 1.0 - dt) {
    p = (p - 1.0) / dt;
    return p * p + p + p + 1.0;
  }
  return 0.0;
}

// A state of 0 would stay 0 for good, so RenderScore replaces a seed of 0 with 1.
uint32_t XorShift(uint32_t& s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return s;
}

double Oscillator(Wave w, double phase, double dt, double duty, uint32_t& noise) {
  switch (w) {
    case Wave::Sine:
      return std::sin(kTau * phase);
    case Wave::Triangle: {
      // The quarter-cycle shift makes the triangle start at 0 and rise, as the sine does.
      double q = phase + 0.25;
      q -= std::floor(q);
      return 1.0 - 4.0 * std::abs(q - 0.5);
    }
    case Wave::Square: {
      double v = phase < duty ? 1.0 : -1.0;
      v += PolyBlep(phase, dt);
      double q = phase - duty;
      if (q < 0.0) q += 1.0;
      v -= PolyBlep(q, dt);
      return v;
    }
    case Wave::Saw:
      return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
    case Wave::Noise:
      return static_cast<double>(XorShift(noise)) / 2147483647.5 - 1.0;
  }
  return 0.0;
}

// A one-shot whose last release ends at 0.15 s gets 7201 frames at 48000 Hz; an 8 s loop gets
// exactly 384000, as an extra frame would put a gap in the join.
size_t TotalFrames(const SynthScore& score, int rate) {
  float length = score.length;
  if (!score.loop && length <= 0.0f)
    for (const SynthNote& n : score.notes) length = std::max(length, n.start + NoteDuration(n));
  // One frame more than the end, so the last frame is the silence after the release.
  return static_cast<size_t>(std::llround(static_cast<double>(length) * rate)) +
         (score.loop ? 0 : 1);
}

}  // namespace

float MidiToHz(float note) {
  return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

std::vector<float> RenderScore(const SynthScore& score, int rate) {
  const size_t total = TotalFrames(score, rate);
  std::vector<double> mix(total, 0.0);
  if (total == 0) return {};
  const double sr = rate;
  // One generator serves the whole score, so adding or reordering noise notes changes the noise of
  // those after them.
  uint32_t noise = score.seed ? score.seed : 1;

  for (const SynthNote& n : score.notes) {
    const auto first = static_cast<size_t>(std::llround(n.start * sr));
    const auto count = static_cast<size_t>(std::ceil(NoteDuration(n) * sr)) + 1;
    const double duration = NoteDuration(n);
    // The glide is linear in the logarithm of the frequency and spans the release too: from 660 to
    // 990 Hz, the halfway point is about 808 Hz, not 825.
    const double glide = n.freqEnd > 0.0f ? std::log(static_cast<double>(n.freqEnd) / n.freq) : 0.0;
    // With no filter alpha is 1 and the filter step below passes the raw sample through. A cut-off
    // of 700 Hz at 48000 Hz gives about 0.088.
    const double alpha = n.lowpass > 0.0f ? 1.0 - std::exp(-kTau * n.lowpass / sr) : 1.0;
    double phase = 0.0, filtered = 0.0;
    for (size_t i = 0; i < count; ++i) {
      size_t at = first + i;
      if (at >= total) {
        if (!score.loop) break;
        at %= total;
      }
      const double t = static_cast<double>(i) / sr;
      double freq = n.freq * std::exp(glide * std::min(t / duration, 1.0));
      if (n.vibratoHz > 0.0f)
        freq *= std::exp2(n.vibratoCents / 1200.0 * std::sin(kTau * n.vibratoHz * t));
      const double dt = freq / sr;
      const double raw = Oscillator(n.wave, phase, dt, n.duty, noise);
      phase += dt;
      // Keeps the phase in [0, 1), the range the oscillator's comparisons rely on.
      phase -= std::floor(phase);
      filtered += alpha * (raw - filtered);
      mix[at] += filtered * n.gain * Level(n, static_cast<float>(t));
    }
  }

  double peak = 0.0;
  for (double v : mix) peak = std::max(peak, std::abs(v));
  // Scales quiet mixes up as well as loud ones down; an all-silent mix gets 0 instead of a
  // division by zero.
  const double scale =
      peak > 0.0 ? std::clamp(static_cast<double>(score.peak), 0.0, 1.0) / peak : 0.0;
  std::vector<float> out(total);
  for (size_t i = 0; i < total; ++i)
    out[i] = static_cast<float>(std::clamp(mix[i] * scale, -1.0, 1.0));
  return out;
}

Result<AudioClipPtr> Synthesize(const SynthScore& score, int rate) {
  const std::string where = "synthesized sound '" + score.name + "'";
  auto bad = [&](size_t i, const std::string& what) {
    return Result<AudioClipPtr>::Error(where + ", note " + std::to_string(i) + ": " + what);
  };
  if (rate < 8000) return Result<AudioClipPtr>::Error(where + ": sample rate too low");
  if (score.loop && !(score.length > 0.0f))
    return Result<AudioClipPtr>::Error(where + ": a loop needs a length");
  if (score.notes.empty()) return Result<AudioClipPtr>::Error(where + ": has no notes");
  for (size_t i = 0; i < score.notes.size(); ++i) {
    const SynthNote& n = score.notes[i];
    const float nyquist = static_cast<float>(rate) / 2.0f;
    // The finite checks matter because start and length become frame counts in RenderScore, where
    // NaN or infinity has no valid integer value.
    if (!std::isfinite(n.start) || n.start < 0.0f) return bad(i, "start must be 0 or later");
    if (!std::isfinite(n.length) || n.length <= 0.0f) return bad(i, "length must be positive");
    if (!(n.freq > 0.0f) || n.freq >= nyquist || n.freqEnd < 0.0f || n.freqEnd >= nyquist)
      return bad(i, "frequency must lie between 0 and half the sample rate");
    if (!std::isfinite(n.gain) || !std::isfinite(n.env.release) || n.env.release < 0.0f ||
        n.env.decay < 0.0f || n.env.sustain < 0.0f || n.env.sustain > 1.0f)
      return bad(i, "envelope or gain out of range");
    if (score.loop && n.start >= score.length) return bad(i, "starts after the end of the loop");
  }
  return AudioClip::Create(score.name, rate, 1, RenderScore(score, rate));
}

}  // namespace tavlo
