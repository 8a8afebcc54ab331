// The storm: flash lengths and doubles, one flash at a time, the match clock, the
// permanent storm, the lit view once the result is saved, and the game stream untouched.
#include <gtest/gtest.h>

#include <vector>

#include "match/flow/storm_modifier.h"
#include "match_fixture.h"
#include "profile/result_holder.h"

namespace tavlo::testing {
namespace {

// The tests run a StormModifier frame by frame and judge it by which view is in force: the storm
// view normally, the lit view during a flash or once a result is saved. StormWorld builds the
// storm with its two views and rain, using fixed seeds so that runs repeat. Record turns the
// changes of view into a list of flashes, which the statistical test then measures.
struct StormWorld {
  MatchFixture f;
  StormModifier* storm = nullptr;
  explicit StormWorld(uint64_t seed = 11, float intervalMax = 8.0f) {
    f.scene.random().Seed(5, seed);
    Scene::BuildBatch batch(f.scene);
    Node* n = f.scene.CreateNode("storm");
    storm = &n->AddComponent<StormModifier>();
    storm->_intervalMax = intervalMax;
    storm->_stormCamera = n->AddChild("storm view");
    storm->_mainCamera = n->AddChild("lit view");
    storm->_rainFX = n->AddChild("rain");
  }
  // Flash start times and lengths over `seconds`.
  struct Flash {
    double start, length;
  };
  // Samples the view once per frame and compares it with the previous frame: a change to lit opens
  // a flash, a change back closes it. Times are therefore exact only to about a frame, and a flash
  // still under way at the end keeps length 0.
  std::vector<Flash> Record(double seconds) {
    std::vector<Flash> out;
    const double dt = f.runner.frameSeconds();
    double t = 0;
    bool lit = !storm->StormViewInForce();
    for (int i = 0; i < static_cast<int>(seconds / dt); ++i) {
      f.runner.Step();
      t += dt;
      const bool nowLit = !storm->StormViewInForce();
      if (nowLit && !lit) out.push_back({t, 0});
      // If recording begins during a flash, its end has no entry to close, which is why the list
      // is checked for being empty.
      if (!nowLit && lit && !out.empty()) out.back().length = t - out.back().start;
      lit = nowLit;
    }
    return out;
  }
};

TEST(Storm, FlashesLastAQuarterToThreeQuartersOfASecondAndHalfOfThemDouble) {
  StormWorld w;
  w.f.runner.Step();
  EXPECT_TRUE(w.storm->StormViewInForce());
  EXPECT_TRUE(w.storm->_stormCamera->activeSelf());
  EXPECT_FALSE(w.storm->_mainCamera->activeSelf());
  const auto flashes = w.Record(600);
  ASSERT_GT(flashes.size(), 60u);
  // The count of first flashes starts at 1 because the opening flash has no gap before it and the
  // loop counts by gaps.
  int firsts = 1, seconds = 0;
  bool previousQuick = false;
  const double frame = w.f.runner.frameSeconds();
  // The last flash is left out: it has no following gap, and recording may have stopped before it
  // ended.
  for (size_t i = 0; i + 1 < flashes.size(); ++i) {
    EXPECT_GE(flashes[i].length, 0.25 - frame);
    EXPECT_LE(flashes[i].length, 0.75 + 2 * frame);
    const double gap = flashes[i + 1].start - (flashes[i].start + flashes[i].length);
    // A gap near 0.15 seconds marks the second flash of a double. Others must last at least 2
    // seconds, so a few frames of slack cannot confuse the two.
    const bool quick = gap < 0.15 + 3 * frame;
    if (quick) {
      EXPECT_GE(gap, 0.15 - frame);
      EXPECT_FALSE(previousQuick) << "a second flash is never followed by a third";
      ++seconds;
    } else {
      EXPECT_GE(gap, 2.0 - frame);
      ++firsts;
    }
    previousQuick = quick;
  }
  // About half of the first flashes are followed by a second.
  EXPECT_GT(seconds * 10, firsts * 3);
  // The two bounds keep the share of doubles between 30 and 70 percent: with 60 first flashes, 19
  // to 41 seconds pass.
  EXPECT_LT(seconds * 10, firsts * 7);
}

TEST(Storm, OnlyOneFlashIsUnderWayEvenWhenTheNextIsAlreadyDue) {
  StormWorld w;
  w.storm->_intervalMin = w.storm->_intervalMax = 0.01f;
  w.storm->_flashDurationMin = w.storm->_flashDurationMax = 0.5f;
  w.f.runner.StepSeconds(1.0);
  // Half-second flashes fit twice into one second. With an interval of 0.01, flashes that could
  // overlap would start far more often.
  EXPECT_LE(w.storm->FlashesStarted(), 2);
}

TEST(Storm, AStoppedMatchClockStartsNoFlashAndZeroIntervalIsAPermanentStorm) {
  {
    StormWorld w;
    w.f.clock->timeScale = 0.0f;
    w.f.runner.StepSeconds(30);
    EXPECT_EQ(w.storm->FlashesStarted(), 0);
    w.f.clock->timeScale = 1.0f;
    // Nine seconds is longer than the largest interval of 8, so a flash has to start once the
    // clock runs again.
    w.f.runner.StepSeconds(9);
    EXPECT_GT(w.storm->FlashesStarted(), 0);
  }
  {
    // A largest interval of 0 means no flashes at all, rather than one in every frame.
    StormWorld w(11, 0.0f);
    w.f.runner.StepSeconds(30);
    EXPECT_EQ(w.storm->FlashesStarted(), 0);
    EXPECT_TRUE(w.storm->StormViewInForce());
  }
}

TEST(Storm, TheSavedResultBringsTheLitViewAndAConsumedOneTheStormBack) {
  StormWorld w;
  auto& res = w.f.scene.CreateNode("result")->AddComponent<ResultHolder>();
  w.f.runner.Step();
  res.SetStatus(GameResultStatus::Win);
  w.f.runner.StepSeconds(20);
  EXPECT_FALSE(w.storm->StormViewInForce());
  EXPECT_FALSE(w.storm->_rainFX->activeSelf());
  const int flashes = w.storm->FlashesStarted();
  res.GetAndConsumeLastResult();  // a retry
  // Consuming the result lets the flashes resume, and 9 seconds again outlasts the longest
  // interval.
  w.f.runner.StepSeconds(9);
  EXPECT_GT(w.storm->FlashesStarted(), flashes);
  // The lit view also shows during a flash, so the check for the storm view must wait until none
  // is under way.
  w.f.runner.StepUntil([&] { return !w.storm->IsFlashing(); }, 60);
  EXPECT_TRUE(w.storm->StormViewInForce());
  EXPECT_TRUE(w.storm->_rainFX->activeSelf());
}

TEST(Storm, FlashesDrawOnlyFromTheLooksStream) {
  StormWorld w;
  w.f.runner.StepSeconds(60);
  ASSERT_GT(w.storm->FlashesStarted(), 3);
  Random fresh(5);
  // The game stream was seeded with 5 as well. Had the storm taken even one number from it, its
  // next value would no longer match the fresh generator's.
  EXPECT_EQ(w.f.scene.random().game.NextU64(), fresh.NextU64());
}

}  // namespace
}  // namespace tavlo::testing
