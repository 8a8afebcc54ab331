// The balance simulator's pool: many threads give the very figures of one thread, and
// the figures of a level are read right.
#include <gtest/gtest.h>

#include "content/content.h"
#include "scenes/match_world.h"
#include "scenes/sim_figures.h"
#include "scenes/sim_pool.h"

namespace tavlo::testing {
namespace {

using PT = PieceType;

// Both sides have a king and two more pieces. The tuning gives the opponent a range of decision
// times instead of a fixed one, which leaves room for matches with different seeds to differ.
std::shared_ptr<Content> SkirmishContent() {
  auto c = MakeTestContent();
  auto tuning = std::make_unique<AITemplateData>();
  tuning->Name = "test_tuning";
  tuning->_decisionTickMin = 0.5f;
  tuning->_decisionTickMax = 1.5f;
  tuning->_probabilityOfChoosingBest = 60;
  c->opponents.push_back(std::move(tuning));
  LevelData& l = AddLevel(*c, "skirmish", GameObjective::TakeKing,
                          {{PT::King, 4, 0, true},
                           {PT::Tower, 0, 0, true},
                           {PT::Knight, 6, 0, true},
                           {PT::King, 4, 7, false},
                           {PT::Tower, 7, 7, false},
                           {PT::Bishop, 2, 7, false}});
  // Read back from the content because tuning is null after the move. The level only borrows the
  // pointer; the content owns the template and must outlive its use.
  l.AITemplate = c->opponents.back().get();
  return c;
}

TEST(SimPool, ManyThreadsGiveTheFiguresOfOne) {
  auto content = SkirmishContent();
  const LevelData* level = content->FindLevel("skirmish");
  std::vector<SimJob> jobs;
  // Seeds 1000 to 1023, one per match. Both runs below get this same list, so the thread count is
  // the only difference that matters to the figures.
  for (uint64_t m = 0; m < 24; ++m) jobs.push_back({level, 1000 + m, {}});
  SimSettings settings;
  settings.white = content->opponents.back().get();
  settings.maxMatchSeconds = 120.0;

  const auto one = RunSimJobs(content, jobs, settings, 1);
  size_t lastDone = 0;
  bool ordered = true;
  // The callback updates lastDone and ordered without a lock, so it relies on calls that never
  // overlap. The count must rise strictly from above 0, though it may skip values; the check after
  // the run makes it end at 24.
  const auto eight = RunSimJobs(content, jobs, settings, 8, [&](size_t done, size_t total) {
    ordered = ordered && done > lastDone && done <= total;
    lastDone = done;
  });
  ASSERT_TRUE(one.ok()) << one.error();
  ASSERT_TRUE(eight.ok()) << eight.error();
  EXPECT_TRUE(ordered);
  EXPECT_EQ(lastDone, jobs.size());
  ASSERT_EQ(one.value().size(), jobs.size());
  ASSERT_EQ(eight.value().size(), jobs.size());
  int decided = 0;
  for (size_t i = 0; i < jobs.size(); ++i) {
    // Results are compared by index, so they must come back in the order of the jobs, whichever
    // thread finishes first. The seconds are compared exactly, with no tolerance: the same seed
    // must give the same match.
    const SimResult& a = one.value()[i];
    const SimResult& b = eight.value()[i];
    EXPECT_EQ(a.decided, b.decided) << "match " << i;
    EXPECT_EQ(a.whiteWon, b.whiteWon) << "match " << i;
    EXPECT_EQ(a.matchSeconds, b.matchSeconds) << "match " << i;
    EXPECT_EQ(a.captures, b.captures) << "match " << i;
    decided += a.decided ? 1 : 0;
  }
  // Matches that differ from each other, or the comparison above proves little.
  EXPECT_GT(decided, 0);
  EXPECT_NE(one.value().front().matchSeconds, one.value().back().matchSeconds);
}

TEST(SimPool, AFailedMatchIsTheAnswer) {
  auto content = SkirmishContent();
  // The first job is valid and the second has no level. One bad job must turn the whole answer
  // into an error, not into a shorter list of results.
  std::vector<SimJob> jobs = {{content->FindLevel("skirmish"), 1, {}}, {nullptr, 2, {}}};
  SimSettings settings;
  settings.maxMatchSeconds = 5.0;
  const auto r = RunSimJobs(content, jobs, settings, 2);
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().find("no level"), std::string::npos);
}

TEST(SimFigures, ReadsRatesIntervalsAndLengths) {
  // The fields are decided, whiteWon, matchSeconds and captures.
  std::vector<SimResult> results = {{true, true, 100.0, 3},
                                    {true, false, 50.0, 1},
                                    {false, false, 900.0, 0},
                                    {true, true, 70.0, 2}};
  const LevelFigures f = Summarize("lvl", "ai", results);
  EXPECT_EQ(f.matches, 4);
  EXPECT_EQ(f.whiteWins, 2);
  EXPECT_EQ(f.undecided, 1);
  // The undecided match stays in the divisor: 2 wins in 4, not 2 in 3.
  EXPECT_DOUBLE_EQ(f.winRate, 0.5);
  // With an even count the median is the mean of the middle two: 50, 70, 100, 900 gives (70 + 100)
  // / 2. The undecided 900 s counts here and in the mean, 1120 / 4.
  EXPECT_DOUBLE_EQ(f.medianSeconds, 85.0);
  EXPECT_DOUBLE_EQ(f.meanSeconds, 280.0);
  EXPECT_DOUBLE_EQ(f.captures, 1.5);
  EXPECT_LT(f.winLow, 0.5);
  EXPECT_GT(f.winHigh, 0.5);
  // Wilson's interval of 360 in 400: 86.7 % to 92.6 %.
  const auto [low, high] = WilsonInterval(360, 400);
  // The interval is not centred on 0.9: it reaches about 0.033 below and 0.026 above.
  EXPECT_NEAR(low, 0.8667, 0.0005);
  EXPECT_NEAR(high, 0.9257, 0.0005);
  // No matches say nothing about the rate, so the interval is the whole range from 0 to 1 and not
  // a division by zero.
  EXPECT_EQ(WilsonInterval(0, 0), std::make_pair(0.0, 1.0));
}

}  // namespace
}  // namespace tavlo::testing
