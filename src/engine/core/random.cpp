/*
 * Turns one 64-bit seed into four state words and steps them with exact integer arithmetic. The
 * range functions scale raw draws from the same stream, so the order of calls decides the numbers.
 */
#include "engine/core/random.h"

namespace tavlo {
namespace {

uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

}  // namespace

void Random::Seed(uint64_t seed) {
  // The generator could never leave an all-zero state, so even seed 0 is spread out first.
  uint64_t x = seed;
  for (uint64_t& s : s_) s = SplitMix64(x);
}

uint64_t Random::NextU64() {  // xoshiro256**
  const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  // Returns before drawing, so the stream does not advance.
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first: from -2000000000 to 2000000000 the span is 4000000000, too large for int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) -
                                              static_cast<int64_t>(minInclusive));
  // Rejection keeps every value equally likely.
  const uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
  uint64_t r = NextU64();
  while (r >= limit) r = NextU64();
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(r % span));
}

float Random::Range(float min, float max) {
  // 24 bits give 0 to 16777215; dividing by 16777215 lets u reach exactly 1.
  const double u = static_cast<double>(NextU64() >> 40) / static_cast<double>((1ull << 24) - 1);
  return static_cast<float>(static_cast<double>(min) + (static_cast<double>(max) - min) * u);
}

double Random::Value01() {
  return static_cast<double>(NextU64() >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace tavlo
