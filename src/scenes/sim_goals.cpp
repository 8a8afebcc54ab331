/*
 * Compares the simulator's figures with the tuning goals and answers one line of text for each
 * goal missed, so an empty list means that all were met. CheckCurve walks the chapters in play
 * order, remembering the last boss seen so that the next chapter's opening can be compared with
 * it, and leaves the checks that need a single level to CheckLevel. CheckPassiveLosses stands
 * apart and reads figures from runs where white never moves.
 */
#include "scenes/sim_goals.h"

#include <cmath>
#include <cstdio>

namespace tavlo {

namespace {

std::string Pct(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f %%", v * 100.0);
  return b;
}

// Half the 95 % interval of the difference of two rates (normal approximation).
double DiffHalfWidth(const LevelFigures& a, const LevelFigures& b) {
  // The variance of a measured rate is p(1 - p) / n. A level without matches gets 0.25, the
  // largest value p(1 - p) can take, which widens the interval instead of dividing by zero.
  auto var = [](const LevelFigures& f) {
    return f.matches > 0 ? f.winRate * (1.0 - f.winRate) / f.matches : 0.25;
  };
  return 1.959963984540054 * std::sqrt(var(a) + var(b));
}

void CheckLevel(const LevelFigures& f, const CurveGoals& g, std::vector<std::string>& out) {
  if (f.undecidedShare() > g.undecidedAtMost)
    out.push_back(f.level + ": " + Pct(f.undecidedShare()) + " of matches undecided (at most " +
                  Pct(g.undecidedAtMost) + ")");
  // Both ends of the range pass. A level without matches has a median of 0, so it is reported here
  // under the default goals.
  if (f.medianSeconds < g.medianLow || f.medianSeconds > g.medianHigh) {
    char b[160];
    std::snprintf(b, sizeof b, ": median match length %.0f s (goal %.0f to %.0f s)",
                  f.medianSeconds, g.medianLow, g.medianHigh);
    out.push_back(f.level + b);
  }
}

}  // namespace

std::vector<std::string> CheckCurve(const std::vector<ChapterFigures>& chapters,
                                    const std::vector<LevelFigures>& others, const CurveGoals& g) {
  std::vector<std::string> out;
  const LevelFigures* previousBoss = nullptr;
  for (const ChapterFigures& ch : chapters) {
    if (ch.levels.empty()) {
      out.push_back(ch.name + ": no level");
      // An empty chapter leaves previousBoss alone, so the next chapter is compared with the last
      // boss there was.
      continue;
    }
    const LevelFigures& first = ch.levels.front();
    const LevelFigures& boss = ch.levels.back();
    if (first.winRate < g.firstAtLeast)
      out.push_back(ch.name + ": first level " + first.level + " has " + Pct(first.winRate) +
                    " white wins (at least " + Pct(g.firstAtLeast) + ")");
    // In a chapter of one level, first and boss are the same figures; only the goal for a first
    // level applies then.
    if (ch.levels.size() > 1 && (boss.winRate < g.bossLow || boss.winRate > g.bossHigh))
      out.push_back(ch.name + ": boss " + boss.level + " has " + Pct(boss.winRate) +
                    " white wins (goal " + Pct(g.bossLow) + " to " + Pct(g.bossHigh) + ")");
    for (size_t i = 0; i + 1 < ch.levels.size(); ++i) {
      const LevelFigures& a = ch.levels[i];
      const LevelFigures& b = ch.levels[i + 1];
      const double drop = a.winRate - b.winRate;
      const double half = DiffHalfWidth(a, b);
      // Rates of 80 % and 60 % drop by 0.20. With 400 matches each, half is about 0.062, and 0.138
      // still lies above a stepMax of 0.12, so the step is reported; with 100 each, half is about
      // 0.124 and the step passes.
      if (drop + half < g.stepMin || drop - half > g.stepMax)
        out.push_back(ch.name + ": " + a.level + " to " + b.level + " drops " + Pct(drop) +
                      " (goal " + Pct(g.stepMin) + " to " + Pct(g.stepMax) + ", +-" + Pct(half) +
                      ")");
    }
    if (previousBoss && first.winRate <= previousBoss->winRate)
      out.push_back(ch.name + ": first level " + first.level + " (" + Pct(first.winRate) +
                    ") is not easier than the boss before it, " + previousBoss->level + " (" +
                    Pct(previousBoss->winRate) + ")");
    previousBoss = &boss;
    for (const LevelFigures& f : ch.levels) CheckLevel(f, g, out);
  }
  for (const LevelFigures& f : others) CheckLevel(f, g, out);
  return out;
}

std::vector<std::string> CheckPassiveLosses(const std::vector<LevelFigures>& passive,
                                            double seconds) {
  std::vector<std::string> out;
  for (const LevelFigures& f : passive) {
    // 100 matches with 3 white wins and 2 undecided leave 95 lost, so an undecided match counts
    // against the goal just as a win does.
    const int lost = f.matches - f.whiteWins - f.undecided;
    const double longest = f.longestSeconds;
    if (lost < f.matches || longest > seconds) {
      char b[200];
      std::snprintf(b, sizeof b,
                    ": a white side that never moves lost %d of %d matches, the longest after "
                    "%.0f s (goal: every one within %.0f s)",
                    lost, f.matches, longest, seconds);
      out.push_back(f.level + b);
    }
  }
  return out;
}

}  // namespace tavlo
