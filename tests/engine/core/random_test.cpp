#include <gtest/gtest.h>

#include <array>

#include "engine/core/random.h"

namespace tavlo {
namespace {

TEST(Random, SameSeedSameSequenceAndKnownFirstValues) {
  Random a(42), b(42);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.NextU64(), b.NextU64());
  // Pinned so a change of algorithm, which would change every recorded match, is noticed
  // (and so the web build can be checked against the same numbers).
  Random c(42);
  EXPECT_EQ(c.NextU64(), 1546998764402558742ull);
  EXPECT_EQ(c.Range(0, 1000), 102);
  EXPECT_FLOAT_EQ(c.Range(0.0f, 1.0f), 0.680043459f);
}

TEST(Random, RangesStayInBoundsAndEmptyRangeAnswersMin) {
  Random r(3);
  std::array<int, 5> seen{};
  for (int i = 0; i < 5000; ++i) {
    const int v = r.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    ++seen[static_cast<size_t>(v + 2)];
    const float f = r.Range(1.0f, 3.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 3.0f);
  }
  for (int count : seen) EXPECT_GT(count, 800);  // roughly uniform
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(Random, StreamsAreIndependent) {
  RandomStreams s;
  s.Seed(1, 2);
  const uint64_t g = s.game.NextU64();
  s.looks.NextU64();
  s.looks.NextU64();
  RandomStreams t;
  t.Seed(1, 2);
  EXPECT_EQ(t.game.NextU64(), g);  // using the looks stream does not move the game stream
}

}  // namespace
}  // namespace tavlo
