#pragma once
// Weighted random pick: an item is picked with a chance in proportion to its weight.
// The generator of each pick is seeded from the caller's stream (the game stream), so a
// recorded match that replays the same stream picks the same items.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/random.h"

namespace tavlo {

class IWeighted {
 public:
  virtual ~IWeighted() = default;
  virtual double Weight() const = 0;
};

namespace WeightedEx {

// The index of the picked weight, or none when there is nothing to pick: an empty list,
// or weights whose total is not above 0 (all zero, negatives outweighing the rest, or
// not a number), for which no draw can ever succeed.
std::optional<size_t> PickWeightedIndex(const std::vector<double>& weights, Random& stream);

// Picks one of `items` (pointers to IWeighted, or to anything with `double Weight() const`);
// none under the same conditions as PickWeightedIndex.
template <class T>
T* PickWeighted(const std::vector<T*>& items, Random& stream) {
  std::vector<double> weights;
  weights.reserve(items.size());
  for (const T* item : items) weights.push_back(item ? item->Weight() : 0.0);
  const std::optional<size_t> i = PickWeightedIndex(weights, stream);
  return i ? items[*i] : nullptr;
}

}  // namespace WeightedEx
}  // namespace tavlo
