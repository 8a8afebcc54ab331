// The difficulty curve's goals on figures made by hand: a chapter that meets them all,
// and one fault at a time, each named in the failures.
#include "scenes/sim_goals.h"

#include <gtest/gtest.h>

namespace tavlo::testing {
namespace {

// Wins are whole matches, so winRate is worked back from the rounded count and agrees with it:
// 0.87 gives 348 wins and 0.01 gives 4. Adding 0.5 keeps the cast from dropping a win when the
// product falls just under a whole number.
LevelFigures Level(const std::string& name, double rate, double median = 120.0, int undecided = 0) {
  LevelFigures f;
  f.level = name;
  f.matches = 400;
  f.whiteWins = static_cast<int>(rate * 400.0 + 0.5);
  f.winRate = f.whiteWins / 400.0;
  f.undecided = undecided;
  f.medianSeconds = median;
  f.longestSeconds = median * 2.0;
  return f;
}

ChapterFigures Good(const std::string& prefix) {
  ChapterFigures c{prefix, {}};
  // Each step down is 7 or 8 points, and the 0.94 that opens a chapter lies well above the 0.40
  // that ends the one before.
  const double rates[] = {0.94, 0.86, 0.78, 0.71, 0.63, 0.55, 0.48, 0.40};
  for (int i = 0; i < 8; ++i) c.levels.push_back(Level(prefix + std::to_string(i + 1), rates[i]));
  return c;
}

// One match is enough, so a case still passes when its fault brings further failures with it.
bool Names(const std::vector<std::string>& failures, const std::string& fragment) {
  for (const std::string& f : failures)
    if (f.find(fragment) != std::string::npos) return true;
  return false;
}

TEST(SimGoals, AGoodCurvePasses) {
  EXPECT_TRUE(CheckCurve({Good("a"), Good("b")}, {Level("training", 0.5)}).empty());
}

TEST(SimGoals, EachFaultIsNamed) {
  struct Case {
    const char* name;
    void (*breakIt)(std::vector<ChapterFigures>&, std::vector<LevelFigures>&);
    const char* fragment;
  };
  // Each case changes one figure of the good curve. Level a5 at 0.80 rises above a4's 0.71; a4 at
  // 0.50 falls 28 points from a3; b1 at 0.40 only equals boss a8, which already counts as not
  // easier; 12 undecided of 400 make 3.0 %.
  const Case cases[] = {
      {"first level too hard", [](auto& c, auto&) { c[0].levels[0] = Level("a1", 0.87); },
       "first level a1"},
      {"boss too easy", [](auto& c, auto&) { c[0].levels[7] = Level("a8", 0.52); }, "boss a8"},
      // A step up: a level easier than the one before, beyond chance.
      {"a level easier than the one before",
       [](auto& c, auto&) { c[0].levels[4] = Level("a5", 0.80); }, "a4 to a5"},
      {"a cliff", [](auto& c, auto&) { c[0].levels[3] = Level("a4", 0.50); }, "a3 to a4"},
      {"next chapter starts harder than the boss",
       [](auto& c, auto&) { c[1].levels[0] = Level("b1", 0.40); },
       "not easier than the boss before it"},
      {"undecided", [](auto& c, auto&) { c[1].levels[2].undecided = 12; }, "b3: 3.0 %"},
      {"median too short", [](auto&, auto& o) { o[0].medianSeconds = 40.0; },
       "training: median match length 40 s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, since breakIt changes them in place and one fault would otherwise
    // leak into the next.
    std::vector<ChapterFigures> chapters = {Good("a"), Good("b")};
    std::vector<LevelFigures> others = {Level("training", 0.5)};
    c.breakIt(chapters, others);
    const auto failures = CheckCurve(chapters, others);
    EXPECT_TRUE(Names(failures, c.fragment)) << (failures.empty() ? "" : failures.front());
  }
}

TEST(SimGoals, APassiveWhiteMustLoseEveryMatchInTime) {
  LevelFigures lost = Level("x", 0.0, 60.0);
  LevelFigures late = Level("y", 0.0, 100.0);  // the longest took 200 s
  // Four wins in 400 leave the 396 losses expected below. Its longest match, 120 s, is inside the
  // limit, so only the wins can fail it.
  LevelFigures survived = Level("z", 0.01, 60.0);
  const auto failures = CheckPassiveLosses({lost, late, survived}, 180.0);
  // Exactly two: the level x, all lost and at most 120 s long, must add nothing.
  EXPECT_EQ(failures.size(), 2u);
  EXPECT_TRUE(Names(failures, "y: a white side that never moves lost 400 of 400"));
  EXPECT_TRUE(Names(failures, "z: a white side that never moves lost 396 of 400"));
}

}  // namespace
}  // namespace tavlo::testing
