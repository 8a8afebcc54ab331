#pragma once
// Seeded pseudo-random numbers that give the same sequence on every platform and
// standard library (the distributions are our own, not <random>'s).
#include <cstdint>

namespace tavlo {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);

  uint64_t NextU64();
  // Uniform integer in [minInclusive, maxExclusive); answers minInclusive for an empty range.
  int Range(int minInclusive, int maxExclusive);
  // Uniform float in [min, max], both bounds included.
  float Range(float min, float max);
  // Uniform double in [0, 1).
  double Value01();

 private:
  uint64_t s_[4] = {};
};

// One stream decides the game; the other only changes how things look, so effects can
// never change a match's outcome.
struct RandomStreams {
  Random game{1};
  Random looks{2};
  void Seed(uint64_t gameSeed, uint64_t looksSeed) {
    game.Seed(gameSeed);
    looks.Seed(looksSeed);
  }
};

}  // namespace tavlo
