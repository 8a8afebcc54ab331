#pragma once
// The difficulty curve the story is tuned to, checked on the simulator's figures. Each
// failed goal is one line a designer can act on.
#include <string>
#include <vector>

#include "scenes/sim_figures.h"

namespace tavlo {

struct ChapterFigures {
  std::string name;
  std::vector<LevelFigures> levels;  // in play order; the last is the boss
};

struct CurveGoals {
  double firstAtLeast = 0.90;
  double bossLow = 0.35, bossHigh = 0.45;
  // Each step from a level to the next lowers the win rate by this much. A step counts
  // as outside only when the 95 % interval of the difference lies outside as well, so
  // chance alone does not fail a run.
  double stepMin = 0.02, stepMax = 0.12;
  double undecidedAtMost = 0.02;
  double medianLow = 60.0, medianHigh = 240.0;
};

// Every goal that the chapters miss: within a chapter the first level, the boss, each
// step; across chapters, the first level of one easier than the boss before it; for every
// level (and `others`, such as the training level) the undecided share and the median
// length.
std::vector<std::string> CheckCurve(const std::vector<ChapterFigures>& chapters,
                                    const std::vector<LevelFigures>& others,
                                    const CurveGoals& goals = {});

// Levels where a white side that never moves did not lose every match within
// `seconds` of match time.
std::vector<std::string> CheckPassiveLosses(const std::vector<LevelFigures>& passive,
                                            double seconds);

}  // namespace tavlo
