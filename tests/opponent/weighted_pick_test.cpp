// The weighted random pick: chances in proportion to the weights, replayable from the
// game stream, and no pick (rather than an endless draw) when no weight can win.
#include <gtest/gtest.h>

#include <map>

#include "opponent/weighted_ex.h"

namespace tavlo {
namespace {

struct Item : IWeighted {
  explicit Item(double w) : w_(w) {}
  double Weight() const override { return w_; }
  double w_;
};

TEST(WeightedPick, PicksByWeight) {
  Item a(1), b(3), zero(0), c(6);
  const std::vector<const Item*> items{&c, &zero, &a, &b};
  Random game(42);
  std::map<const Item*, int> counts;
  constexpr int kPicks = 20000;
  for (int i = 0; i < kPicks; ++i) ++counts[WeightedEx::PickWeighted(items, game)];
  EXPECT_EQ(counts.count(nullptr), 0u);
  EXPECT_EQ(counts.count(&zero), 0u);
  EXPECT_NEAR(counts[&a] / double(kPicks), 0.1, 0.01);
  EXPECT_NEAR(counts[&b] / double(kPicks), 0.3, 0.015);
  EXPECT_NEAR(counts[&c] / double(kPicks), 0.6, 0.015);
}

TEST(WeightedPick, ReplaysFromTheSameStream) {
  Item a(1), b(2), c(5);
  const std::vector<const Item*> items{&a, &b, &c};
  Random first(9), second(9);
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(WeightedEx::PickWeighted(items, first), WeightedEx::PickWeighted(items, second));
}

TEST(WeightedPick, NothingToPick) {
  struct Case {
    const char* name;
    std::vector<double> weights;
  };
  const Case cases[] = {
      {"empty", {}},
      {"all zero", {0, 0, 0}},
      {"negative outweighs", {-10, 5}},
      {"not a number", {1, std::numeric_limits<double>::quiet_NaN()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Random game(1);
    EXPECT_FALSE(WeightedEx::PickWeightedIndex(c.weights, game));
  }
  Random game(1);
  const std::vector<const Item*> none;
  EXPECT_EQ(WeightedEx::PickWeighted(none, game), nullptr);
}

TEST(WeightedPick, SingleAndMixedSigns) {
  Random game(5);
  EXPECT_EQ(WeightedEx::PickWeightedIndex({2.5}, game), 0u);
  // A positive total with a negative weight: only the positive item can win.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(WeightedEx::PickWeightedIndex({-10, 20}, game), 1u);
}

}  // namespace
}  // namespace tavlo
