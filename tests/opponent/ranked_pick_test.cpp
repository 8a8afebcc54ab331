// The ranked set-up pick: chances in proportion to the weights (a chi-square test over
// many seeded picks), a weight of 0 never picked, bad weights skipped, a seed repeating
// its sequence.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "opponent/ranked_pick.h"

namespace tavlo {
namespace {

RankedLevelData WithWeights(const std::vector<double>& weights) {
  RankedLevelData r;
  for (size_t i = 0; i < weights.size(); ++i) {
    BoardSetupString s;
    s.name = "s" + std::to_string(i);
    s.SetWeight(weights[i]);
    r.boardSetups.push_back(s);
  }
  return r;
}

TEST(RankedPick, FollowsTheWeights) {
  const RankedLevelData ranked = WithWeights({0, 1, 2, 7});
  const double p[] = {0.0, 0.1, 0.2, 0.7};
  constexpr int kPicks = 100000;
  for (uint64_t seed : {1u, 77u, 20261226u}) {
    SCOPED_TRACE(seed);
    Random game(seed);
    int counts[4] = {};
    for (int i = 0; i < kPicks; ++i) {
      const BoardSetupString* s = GetRandomRankedLevel(ranked, game);
      ASSERT_NE(s, nullptr);
      ++counts[s - ranked.boardSetups.data()];
    }
    EXPECT_EQ(counts[0], 0) << "a weight of 0 is never picked";
    double chi2 = 0.0;
    for (int k = 1; k < 4; ++k) {
      const double expected = kPicks * p[k];
      const double sigma = std::sqrt(kPicks * p[k] * (1.0 - p[k]));
      EXPECT_LT(std::abs(counts[k] - expected), 4.0 * sigma) << "set-up " << k;
      chi2 += (counts[k] - expected) * (counts[k] - expected) / expected;
    }
    // Three outcomes, two degrees of freedom: 13.8 is the 0.001 level.
    EXPECT_LT(chi2, 13.8);
  }
}

TEST(RankedPick, ASeedRepeatsItsSequence) {
  const RankedLevelData ranked = WithWeights({3, 1, 2});
  Random a(5), b(5), c(6);
  bool differs = false;
  for (int i = 0; i < 200; ++i) {
    const BoardSetupString* x = GetRandomRankedLevel(ranked, a);
    EXPECT_EQ(x, GetRandomRankedLevel(ranked, b));
    differs |= x != GetRandomRankedLevel(ranked, c);
  }
  EXPECT_TRUE(differs) << "another seed gives another sequence";
}

TEST(RankedPick, BadWeightsTakeNoPart) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Alone, none of these can be picked: no pick at all.
  for (const std::vector<double>& w :
       std::vector<std::vector<double>>{{}, {0, 0}, {-5}, {nan}, {inf}, {-inf, 0}}) {
    Random game(3);
    EXPECT_EQ(GetRandomRankedLevel(WithWeights(w), game), nullptr);
  }
  // Beside a sound weight they neither win nor skew nor stall the pick.
  const RankedLevelData mixed = WithWeights({-10, nan, 2, inf, 1e39});
  Random game(9);
  for (int i = 0; i < 1000; ++i) {
    const BoardSetupString* s = GetRandomRankedLevel(mixed, game);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name, "s2");
  }
}

}  // namespace
}  // namespace tavlo
