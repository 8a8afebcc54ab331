/*
 * Checks delayed calls made through a component: when they fire against a fixed step of 0.1
 * seconds, how cancelling by name or destroying the owner ends them, and where they fall within a
 * frame. Captured counters and logs record the firings.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/runner.h"
#include "engine/core/scene.h"

namespace tavlo {
namespace {

struct Host : Component {};

TEST(ScheduledCalls, OnceRepeatingAndCancelByName) {
  Scene scene;
  Runner runner(scene, 0.1);
  auto& host = scene.CreateNode("h")->AddComponent<Host>();
  std::vector<int> fired;
  host.Invoke("once", 0.25, [&] { fired.push_back(1); });
  host.InvokeRepeating("tick", 0.1, 0.2, [&] { fired.push_back(2); });
  EXPECT_TRUE(host.IsInvoking("once"));
  runner.Step(3);  // t = 0.3: tick at 0.1, once at 0.25, tick at 0.3
  EXPECT_EQ(fired, (std::vector<int>{2, 1, 2}));
  EXPECT_FALSE(host.IsInvoking("once"));
  host.CancelInvoke("tick");
  runner.Step(10);
  EXPECT_EQ(fired.size(), 3u);
}

TEST(ScheduledCalls, NeverFiresAfterItsOwnerIsDestroyed) {
  Scene scene;
  Runner runner(scene, 0.1);
  Node* n = scene.CreateNode("h");
  auto& host = n->AddComponent<Host>();
  int fired = 0;
  host.Invoke("later", 0.5, [&] { ++fired; });
  host.InvokeRepeating("again", 0.0, 0.1, [&] { ++fired; });
  runner.Step();
  EXPECT_EQ(fired, 1);
  scene.Destroy(n);
  // Twenty steps cover 2 seconds, well past the 0.5 of "later", so neither call may fire any more.
  runner.Step(20);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(scene.calls().Count(), 0u);
}

TEST(ScheduledCalls, FireAfterRoutinesAndBeforeLateUpdate) {
  struct Order : Component {
    std::vector<std::string>* log;
    void Update() override { log->push_back("update"); }
    void LateUpdate() override { log->push_back("late"); }
  };
  Scene scene;
  Runner runner(scene, 0.1);
  auto& c = scene.CreateNode("h")->AddComponent<Order>();
  std::vector<std::string> log;
  c.log = &log;
  // The call is scheduled before the routine starts, yet the routine is expected first: the order
  // comes from the phases of the frame, not from registration.
  c.Invoke("call", 0.0, [&] { log.push_back("call"); });
  c.StartRoutine([](std::vector<std::string>* l) -> Routine {
    co_await NextFrame{};
    l->push_back("routine");
  }(&log));
  runner.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"update", "routine", "call", "late"}));
}

}  // namespace
}  // namespace tavlo
