#include "opponent/weighted_ex.h"

#include <numeric>

namespace tavlo::WeightedEx {

namespace {
// Rounding in the running subtraction can, very rarely, carry a draw past the last item;
// the pick is then drawn again, a bounded number of times.
constexpr int kMaxDraws = 8;
}  // namespace

std::optional<size_t> PickWeightedIndex(const std::vector<double>& weights, Random& stream) {
  if (weights.empty()) return std::nullopt;
  std::vector<size_t> order(weights.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Lightest first; equal weights keep their order.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return weights[a] < weights[b]; });
  double total = 0.0;
  for (double w : weights) total += w;
  if (!(total > 0.0)) return std::nullopt;

  Random pick(stream.NextU64());
  for (int draw = 0; draw < kMaxDraws; ++draw) {
    double c = total * pick.Value01();
    for (size_t i : order) {
      if (c < weights[i]) return i;
      c -= weights[i];
    }
  }
  // The heaviest item: the only one a draw at the very top of the range can mean.
  return order.back();
}

}  // namespace tavlo::WeightedEx
