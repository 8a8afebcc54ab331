#pragma once
// The ranges the profile's numbers stay in. A stored profile is read back into them (a
// hand-edited or damaged value is clamped, not trusted), and rewards stop at the top
// instead of running past the integer's end.
#include <algorithm>
#include <limits>

namespace tavlo::profile_limits {

// Far beyond any real play (the xp table ends at 50,050; a win gives 75 xp, 2 pawns),
// and far enough below the integer's end that derived sums cannot overflow.
inline constexpr int kMaxXp = 1'000'000'000;
inline constexpr int kMaxPawns = 1'000'000'000;
inline constexpr int kMaxStoryIndex = 1'000'000;
inline constexpr int kMaxAttempts = 1'000'000;
// A level and every upgrade level: the xp table has 20 levels; the headroom is for a
// longer table later.
inline constexpr int kMaxLevel = 1'000;

// a + b, kept within [lo, hi].
inline int SaturatingAdd(int a, int b, int lo, int hi) {
  const long long sum = static_cast<long long>(a) + static_cast<long long>(b);
  return static_cast<int>(std::clamp<long long>(sum, lo, hi));
}

}  // namespace tavlo::profile_limits
