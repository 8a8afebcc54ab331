/*
 * Checks how a listener list behaves when it changes around a dispatch: removal and addition from
 * inside a running listener, and destruction of the object a listener was added with. Each test
 * invokes twice, so the second call shows what the first left registered.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/event.h"
#include "engine/core/scene.h"

namespace tavlo {
namespace {

TEST(Event, ListenerRemovingItselfAndAnotherDuringDispatch) {
  Event<int> e;
  std::vector<int> calls;
  ListenerId second = 0;
  ListenerId first = 0;
  first = e.Add([&](int v) {
    calls.push_back(1 * v);
    e.Remove(first);
    e.Remove(second);  // removed before its turn: not called in this dispatch
  });
  second = e.Add([&](int v) { calls.push_back(2 * v); });
  e.Add([&](int v) { calls.push_back(3 * v); });
  e.Invoke(10);
  EXPECT_EQ(calls, (std::vector<int>{10, 30}));
  calls.clear();
  e.Invoke(1);
  EXPECT_EQ(calls, (std::vector<int>{3}));
  EXPECT_EQ(e.Count(), 1u);
}

TEST(Event, ListenerAddedDuringDispatchWaitsForTheNext) {
  Event<> e;
  int late = 0;
  e.Add([&] { e.Add([&] { ++late; }); });
  e.Invoke();
  EXPECT_EQ(late, 0);
  // The outer listener adds another one here, which waits in turn, so late is 1 and not 2.
  e.Invoke();
  EXPECT_EQ(late, 1);
}

TEST(Event, ListenerOwnedByADestroyedObjectIsNotCalled) {
  struct Owner : Component {};
  Scene scene;
  Node* n = scene.CreateNode("n");
  auto& owner = n->AddComponent<Owner>();
  Event<> e;
  int calls = 0;
  e.Add(owner, [&] { ++calls; });
  e.Invoke();
  scene.Destroy(n);
  e.Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(e.Count(), 0u);
}

}  // namespace
}  // namespace tavlo
