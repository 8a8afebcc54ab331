/*
 * Runs tweens on a scene stepped by 0.1 s and checks the values they write, their handles and
 * their completion calls. A World bundles the scene, its runner, the scene's TweenRunner and one
 * node. A test starts a tween through the TweenRunner, steps the frames and reads the node or
 * colour back. Further tests end tweens early, by cancelling, by completing or by destroying what
 * they act on.
 */
#include "engine/anim/tween.h"

#include <gtest/gtest.h>

#include "engine/anim/swatch.h"
#include "engine/core/runner.h"
#include "engine/core/scene.h"

namespace tavlo {
namespace {

using testing::Swatch;

// Members are initialised in this order, so scene must stay first: the other three are made from
// it.
struct World {
  Scene scene;
  Runner runner{scene, 0.1};
  TweenRunner& tweens = TweenRunner::Of(scene);
  Node* node = scene.CreateNode("stroke");
};

TEST(Tween, ValuesAtChosenTimesFollowTheCurve) {
  for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::InOutCubic, Ease::OutBack, Ease::OutBounce}) {
    SCOPED_TRACE(std::string(EaseName(e)));
    World w;
    w.node->localPosition = {10, 0, 0};
    w.tweens.Move(*w.node, {20, -10, 0}, 1.0f, e);
    w.runner.Step(4);
    // Four steps give t = 0.4 of the one second, so the first frame after the start already
    // counts. OutBack is about 1.03 there, which puts x near 20.3: values may pass the target on
    // the way.
    EXPECT_NEAR(w.node->localPosition.x, 10 + 10 * Evaluate(e, 0.4f), 1e-3f);
    EXPECT_NEAR(w.node->localPosition.y, -10 * Evaluate(e, 0.4f), 1e-3f);
  }
}

TEST(Tween, CompletesOnTheExactTargetAndCallsBackOnce) {
  World w;
  int done = 0;
  w.node->AddComponent<Swatch>().color = Color{1, 0, 0, 1};
  TweenHandle scale =
      w.tweens.Scale(*w.node, {2, 2, 1}, 0.3f, Ease::OutBack, {.onComplete = [&] { ++done; }});
  TweenHandle rot = w.tweens.Rotate(*w.node, 45.0f, 0.3f, Ease::Linear);
  TweenHandle tint = w.tweens.Tint(*w.node, Color{0, 0, 1, 0.5f}, 0.3f, Ease::Linear);
  w.runner.Step(2);
  EXPECT_TRUE(scale.IsRunning());
  // Scale, rotation and colour tweens run side by side on one node without replacing each other.
  EXPECT_EQ(w.tweens.RunningCount(), 3u);
  EXPECT_TRUE(w.tweens.IsTweening(*w.node));
  w.runner.Step(1);
  EXPECT_FALSE(scale.IsRunning());
  EXPECT_FALSE(rot);
  // Exact comparison: the last frame must land on the target itself, not on a curve value that is
  // merely close to it.
  EXPECT_EQ(w.node->localScale, Vec3(2, 2, 1));
  EXPECT_EQ(w.node->localRotation, 45.0f);
  EXPECT_EQ(w.node->GetComponent<Swatch>()->color, (Color{0, 0, 1, 0.5f}));
  w.runner.Step(5);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(w.tweens.RunningCount(), 0u);
}

TEST(Tween, NodeDestroyedMidwayStopsCleanly) {
  World w;
  int done = 0;
  Node* child = w.node->AddChild("ring");
  TweenHandle h =
      w.tweens.Move(*child, {100, 0, 0}, 1.0f, Ease::Linear, {.onComplete = [&] { ++done; }});
  w.runner.Step(3);
  w.scene.Destroy(w.node);  // the parent goes, and the ring with it
  // The handle reports the end straight after Destroy, before another frame has run.
  EXPECT_FALSE(h.IsRunning());
  w.runner.Step(10);
  // Losing the node is not a completion, so onComplete stays uncalled, even when Complete is
  // called later on the ended tween.
  EXPECT_EQ(done, 0);
  EXPECT_EQ(w.tweens.RunningCount(), 0u);
  h.Cancel();  // harmless on an ended tween
  h.Complete();
  EXPECT_EQ(done, 0);
}

TEST(Tween, ValueTweenEndsWithItsOwner) {
  World w;
  float seen = -1;
  auto& owner = w.node->AddComponent<Swatch>();
  // A value tween has no node of its own to follow. The owner option ties it to a component, so
  // the callback stops when that component is destroyed although the node lives on.
  TweenHandle h =
      w.tweens.Value(0, 1, 1.0f, Ease::Linear, [&](float v) { seen = v; }, {.owner = &owner});
  w.runner.Step(2);
  EXPECT_NEAR(seen, 0.2f, 1e-4f);
  w.scene.Destroy(&owner);
  w.runner.Step(3);
  EXPECT_NEAR(seen, 0.2f, 1e-4f);
  EXPECT_FALSE(h);
}

TEST(Tween, DelayReadsTheStartValueWhenTheTweenBegins) {
  World w;
  w.tweens.Move(*w.node, {10, 0, 0}, 0.5f, Ease::Linear, {.delay = 0.3f});
  w.runner.Step(2);
  EXPECT_EQ(w.node->localPosition.x, 0.0f);
  w.node->localPosition.x = 5;  // moved by something else before the tween starts
  w.runner.Step(1);             // 0.3 s: starts here
  EXPECT_NEAR(w.node->localPosition.x, 5.0f, 1e-4f);
  w.runner.Step(2);
  // 0.2 s into 0.5 s, counted from the start value read after the delay: 5 + (10 - 5) * 0.4 = 7.
  // Had the start been read at the call, x would be 4.
  EXPECT_NEAR(w.node->localPosition.x, 7.0f, 1e-3f);
}

TEST(Tween, ScaledTweenWaitsForTheClockAndUnscaledOneDoesNot) {
  World w;
  Node* menu = w.scene.CreateNode("menu");
  w.scene.SetTimeScale(0.0f);
  w.tweens.Move(*w.node, {10, 0, 0}, 1.0f, Ease::Linear);
  w.tweens.Move(*menu, {10, 0, 0}, 1.0f, Ease::Linear, {.unscaledTime = true});
  w.runner.Step(5);
  EXPECT_EQ(w.node->localPosition.x, 0.0f);
  EXPECT_NEAR(menu->localPosition.x, 5.0f, 1e-4f);
}

TEST(Tween, CancelCompleteAndChaining) {
  World w;
  TweenHandle a = w.tweens.Rotate(*w.node, 90, 1.0f, Ease::Linear);
  w.runner.Step(5);
  a.Cancel();  // the ring is being turned: stop it there
  w.runner.Step(5);
  // Cancel leaves the node where it was: half of 90 degrees after 0.5 s.
  EXPECT_NEAR(w.node->localRotation, 45.0f, 1e-3f);

  // A tween started by a completion call moves from the next frame on.
  TweenHandle second;
  TweenHandle first = w.tweens.Move(*w.node, {1, 0, 0}, 0.1f, Ease::Linear, {.onComplete = [&] {
    second = w.tweens.Move(*w.node, {1, 1, 0}, 0.2f, Ease::Linear);
  }});
  // Complete moves the node to its target and runs onComplete before it returns, so second is
  // already set on the next lines.
  first.Complete();
  EXPECT_EQ(w.node->localPosition, Vec3(1, 0, 0));
  EXPECT_TRUE(second.IsRunning());
  w.runner.Step(1);
  EXPECT_NEAR(w.node->localPosition.y, 0.5f, 1e-4f);
  w.runner.Step(1);
  EXPECT_EQ(w.node->localPosition, Vec3(1, 1, 0));

  w.tweens.Move(*w.node, {9, 9, 0}, 1.0f, Ease::Linear);
  w.tweens.CancelAll(*w.node);
  w.runner.Step(3);
  EXPECT_EQ(w.node->localPosition, Vec3(1, 1, 0));
}

TEST(Tween, MoveWorldReachesAWorldPosition) {
  World w;
  w.node->localPosition = {100, 0, 0};
  Node* child = w.node->AddChild("dot");
  w.tweens.MoveWorld(*child, {150, 50, 0}, 0.5f, Ease::InOutCubic);
  w.runner.Step(5);
  EXPECT_NEAR(child->WorldPosition().x, 150.0f, 1e-3f);
  // The parent stands at x = 100, so the child's local goal is (50, 50, 0).
  EXPECT_NEAR(child->localPosition.y, 50.0f, 1e-3f);
}

TEST(Tween, ColourTweenNeedsSomethingWithAColour) {
  World w;
  TweenHandle h = w.tweens.Fade(*w.node, 0.0f, 1.0f, Ease::Linear);
  // With no colour to change, no tween starts: the handle is empty and the log says why.
  EXPECT_FALSE(h);
  EXPECT_TRUE(
      w.runner.log().Contains(LogLevel::Warning, "'stroke': the node has nothing with a colour"));
  auto& sw = w.node->AddComponent<Swatch>();
  sw.color = Color{0.5f, 0.5f, 0.5f, 1.0f};
  w.tweens.Fade(*w.node, 0.0f, 1.0f, Ease::Linear);
  w.runner.Step(5);
  EXPECT_NEAR(sw.color.a, 0.5f, 1e-4f);
  // Fade changes alpha only; the other channels must keep their exact values.
  EXPECT_EQ(sw.color.r, 0.5f);
}

TEST(Tween, OneRunnerPerScene) {
  World w;
  EXPECT_EQ(&TweenRunner::Of(w.scene), &w.tweens);
}

}  // namespace
}  // namespace tavlo
