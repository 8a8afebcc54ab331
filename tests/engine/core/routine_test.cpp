/*
 * Drives coroutines owned by a component through their waits and checks when they resume, and that
 * their frames are freed when they finish, are stopped, or lose their owner. Runner::Step moves
 * time on by a fixed amount, so a timed wait ends at a known step, and the log vectors give the
 * order. Live counters passed into the routines show whether a frame still exists.
 */
#include <gtest/gtest.h>

#include <utility>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/runner.h"
#include "engine/core/scene.h"

namespace tavlo {
namespace {

struct Host : Component {};

// Counts live coroutine frames through an object that lives in the frame.
struct FrameToken {
  explicit FrameToken(int* live) : live_(live) { ++*live_; }
  ~FrameToken() { --*live_; }
  int* live_;
};

Routine Waits(std::vector<std::string>* log, double seconds, int* live) {
  // A local rather than a parameter, so it counts only from the moment the body begins and is
  // destroyed with the frame, even when that is suspended at a wait.
  FrameToken token(live);
  log->push_back("begin");
  co_await WaitSeconds{seconds};
  log->push_back("after wait");
  co_await NextFrame{};
  log->push_back("next frame");
}

TEST(Routine, RunsAtOnceToFirstWaitThenOnEngineTime) {
  Scene scene;
  Runner runner(scene, 0.1);
  auto& host = scene.CreateNode("h")->AddComponent<Host>();
  std::vector<std::string> log;
  int live = 0;
  const RoutineId id = host.StartRoutine(Waits(&log, 0.25, &live));
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
  EXPECT_TRUE(host.IsRoutineRunning(id));
  runner.Step(2);  // t = 0.2
  EXPECT_EQ(log.size(), 1u);
  // The 0.25 wait falls between steps, so it ends at the first step past it.
  runner.Step();  // t = 0.3
  EXPECT_EQ(log.back(), "after wait");
  runner.Step();
  EXPECT_EQ(log.back(), "next frame");
  EXPECT_FALSE(host.IsRoutineRunning(id));
  EXPECT_EQ(live, 0);
}

TEST(Routine, TimeScaleSlowsSecondsButNotRealSeconds) {
  Scene scene;
  Runner runner(scene, 0.1);
  auto& host = scene.CreateNode("h")->AddComponent<Host>();
  int scaled = 0, real = 0;
  // The pointer is a parameter and not a capture: captures stay in the closure object, a temporary
  // that dies at the end of this statement, while parameters are moved or copied into the
  // coroutine frame.
  host.StartRoutine([](int* done) -> Routine {
    co_await WaitSeconds{0.5};
    *done = 1;
  }(&scaled));
  host.StartRoutine([](int* done) -> Routine {
    co_await WaitRealSeconds{0.5};
    *done = 1;
  }(&real));
  scene.SetTimeScale(0.5f);
  // Six steps make 0.6 real seconds but only 6 * 0.1 * 0.5 = 0.3 scaled ones; eleven make 0.55
  // scaled, just past the 0.5 wait.
  runner.Step(6);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(scaled, 0);
  runner.Step(5);
  EXPECT_EQ(scaled, 1);
}

TEST(Routine, OwnerDestroyedOrDisabledMidWaitEndsItAndFreesTheFrame) {
  for (bool destroy : {true, false}) {
    Scene scene;
    Runner runner(scene);
    Node* n = scene.CreateNode("h");
    auto& host = n->AddComponent<Host>();
    std::vector<std::string> log;
    int live = 0;
    host.StartRoutine(Waits(&log, 1.0, &live));
    EXPECT_EQ(live, 1);
    runner.Step(3);
    if (destroy)
      scene.Destroy(n);
    else
      host.SetEnabled(false);
    EXPECT_EQ(live, 0) << "the frame is freed at once";
    runner.Step(60);
    EXPECT_EQ(log, (std::vector<std::string>{"begin"})) << "never resumed";
    EXPECT_EQ(scene.routines().RunningCount(), 0u);
  }
}

TEST(Routine, DestroyingTheOwnerFromInsideTheRoutine) {
  Scene scene;
  Runner runner(scene);
  Node* n = scene.CreateNode("h");
  auto& host = n->AddComponent<Host>();
  int live = 0;
  int steps = 0;
  host.StartRoutine([](Scene* s, Node* node, int* l, int* st) -> Routine {
    FrameToken token(l);
    co_await NextFrame{};
    ++*st;
    // The frame can't be freed here because its own code is running, so live is checked only after
    // the steps; the third increment is never reached.
    s->Destroy(node);
    ++*st;  // the code runs on to its next wait
    co_await NextFrame{};
    ++*st;
  }(&scene, n, &live, &steps));
  runner.Step(5);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(live, 0);
}

TEST(Routine, AwaitsAnotherRoutineAndWaitUntil) {
  Scene scene;
  Runner runner(scene, 0.1);
  auto& host = scene.CreateNode("h")->AddComponent<Host>();
  std::vector<std::string> log;
  bool flag = false;
  auto child = [](std::vector<std::string>* l) -> Routine {
    l->push_back("child begin");
    co_await WaitSeconds{0.2};
    l->push_back("child end");
  };
  auto instant = [](std::vector<std::string>* l) -> Routine {
    l->push_back("instant");
    co_return;
  };
  host.StartRoutine([](std::vector<std::string>* l, bool* f, auto c, auto i) -> Routine {
    co_await i(l);
    l->push_back("after instant");
    co_await c(l);
    l->push_back("after child");
    // This lambda may capture: it is not a coroutine itself, and the temporary holding it lives in
    // the awaiting frame until the await ends.
    co_await WaitUntil{[f] { return *f; }};
    l->push_back("flag seen");
  }(&log, &flag, child, instant));
  // A child without waits finishes inside the await, so its parent goes on to the second child
  // before any step.
  EXPECT_EQ(log, (std::vector<std::string>{"instant", "after instant", "child begin"}));
  runner.Step(3);
  EXPECT_EQ(log.back(), "after child");  // resumed in the same frame the child ended
  runner.Step(5);
  EXPECT_EQ(log.back(), "after child");
  flag = true;
  runner.Step();
  EXPECT_EQ(log.back(), "flag seen");
}

TEST(Routine, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
  struct Late : Component {
    std::vector<std::string>* log;
    void LateUpdate() override { log->push_back("late"); }
  };
  Scene scene;
  Runner runner(scene);
  auto& host = scene.CreateNode("h")->AddComponent<Late>();
  std::vector<std::string> log;
  host.log = &log;
  host.StartRoutine([](std::vector<std::string>* l) -> Routine {
    co_await EndOfFrame{};
    l->push_back("end of frame");
  }(&log));
  runner.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"late", "end of frame"}));
}

TEST(Routine, StoppingAParentStopsTheChildItWaitsFor) {
  Scene scene;
  Runner runner(scene);
  auto& host = scene.CreateNode("h")->AddComponent<Host>();
  int live = 0;
  auto child = [](int* l) -> Routine {
    FrameToken t(l);
    co_await WaitSeconds{10};
  };
  const RoutineId id =
      host.StartRoutine([](int* l, auto c) -> Routine { co_await c(l); }(&live, child));
  EXPECT_EQ(live, 1);
  // Stopping the parent, whose id is the only one the test holds, must also free the child's
  // frame, where the token lives.
  host.StopRoutine(id);
  EXPECT_EQ(live, 0);
  EXPECT_EQ(scene.routines().RunningCount(), 0u);
}

// A coroutine's parameters live in its frame, so this one counts the frame's end even
// when the body never runs.
struct FrameEnd {
  explicit FrameEnd(int* ended) : ended_(ended) {}
  // The parameter is moved into the coroutine frame; clearing the source pointer keeps the
  // moved-from object from counting too, so one frame gives one count.
  FrameEnd(FrameEnd&& o) noexcept : ended_(std::exchange(o.ended_, nullptr)) {}
  FrameEnd(const FrameEnd&) = delete;
  ~FrameEnd() {
    if (ended_) ++*ended_;
  }
  int* ended_;
};

TEST(Routine, HandleIsMoveOnlyAndAnUnstartedRoutineIsFreed) {
  static_assert(!std::is_copy_constructible_v<Routine>);
  static_assert(std::is_move_constructible_v<Routine>);
  int ended = 0;
  {
    Routine r = [](FrameEnd) -> Routine { co_await NextFrame{}; }(FrameEnd(&ended));
    EXPECT_EQ(ended, 0) << "the frame lives while a handle holds it";
    Routine moved = std::move(r);
    EXPECT_FALSE(r.Valid());
    EXPECT_TRUE(moved.Valid());
    EXPECT_EQ(ended, 0) << "moving the handle keeps the frame";
  }
  EXPECT_EQ(ended, 1) << "never started, the frame is still freed, once";
}

}  // namespace
}  // namespace tavlo
