#pragma once
// What the balance simulator reports of one level's matches: the white win rate with its
// 95 % interval, the undecided share and the match lengths.
#include <string>
#include <vector>

#include "scenes/match_sim.h"

namespace tavlo {

struct LevelFigures {
  std::string level;
  std::string black;  // the opponent tuning that played black
  int matches = 0;
  int whiteWins = 0;
  int undecided = 0;
  double winRate = 0.0;  // 0 to 1
  double winLow = 0.0;   // the 95 % interval of the win rate (Wilson's)
  double winHigh = 0.0;
  double medianSeconds = 0.0;  // of every match, undecided ones at their cut-off
  double meanSeconds = 0.0;
  double longestSeconds = 0.0;
  double captures = 0.0;  // a match, on average
  double undecidedShare() const { return matches ? static_cast<double>(undecided) / matches : 0.0; }
};

LevelFigures Summarize(std::string level, std::string black, const std::vector<SimResult>& results);

// Wilson's 95 % score interval of `wins` out of `n`, as {low, high}; {0, 1} for n = 0.
std::pair<double, double> WilsonInterval(int wins, int n);

}  // namespace tavlo
