/*
 * Reduces the results of one level's simulated matches to the figures a report or a goal check
 * reads. Summarize counts outcomes and gathers lengths in one pass, then takes the bounds of the
 * win rate from WilsonInterval and the median from the sorted lengths.
 */
#include "scenes/sim_figures.h"

#include <algorithm>
#include <cmath>

namespace tavlo {

std::pair<double, double> WilsonInterval(int wins, int n) {
  if (n <= 0) return {0.0, 1.0};
  constexpr double z = 1.959963984540054;
  const double nn = static_cast<double>(n);
  const double p = static_cast<double>(wins) / nn;
  const double denom = 1.0 + z * z / nn;
  const double centre = (p + z * z / (2.0 * nn)) / denom;
  const double half = z * std::sqrt(p * (1.0 - p) / nn + z * z / (4.0 * nn * nn)) / denom;
  // 10 wins of 10 give a centre of 0.861 and a half width of 0.139, so about {0.722, 1}; the clamp
  // keeps rounding from passing 0 or 1.
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

LevelFigures Summarize(std::string level, std::string black,
                       const std::vector<SimResult>& results) {
  LevelFigures f;
  f.level = std::move(level);
  f.black = std::move(black);
  f.matches = static_cast<int>(results.size());
  std::vector<double> lengths;
  lengths.reserve(results.size());
  double captures = 0.0;
  for (const SimResult& r : results) {
    f.whiteWins += r.decided && r.whiteWon ? 1 : 0;
    f.undecided += r.decided ? 0 : 1;
    lengths.push_back(r.matchSeconds);
    captures += r.captures;
  }
  if (f.matches == 0) return f;
  const double n = static_cast<double>(f.matches);
  f.winRate = f.whiteWins / n;
  std::tie(f.winLow, f.winHigh) = WilsonInterval(f.whiteWins, f.matches);
  std::sort(lengths.begin(), lengths.end());
  const size_t mid = lengths.size() / 2;
  // Sorted lengths 60, 80, 100 and 200 have mid 2, so the median is 0.5 * (80 + 100) = 90.
  f.medianSeconds = lengths.size() % 2 ? lengths[mid] : 0.5 * (lengths[mid - 1] + lengths[mid]);
  double total = 0.0;
  for (double s : lengths) total += s;
  f.meanSeconds = total / n;
  f.longestSeconds = lengths.back();
  f.captures = captures / n;
  return f;
}

}  // namespace tavlo
