/*
 * Runs animator state machines frame by frame on a simulated clock and checks the state, pose,
 * hook counts and log that result. Most tests build a Piece, which owns the scene, a runner with
 * 0.1 s steps and one node driven by the PieceMachine controller. Tests set parameters between
 * steps; the next step reads them and takes the transition, and later steps advance the clip of
 * the new state. The last test feeds in broken controllers and expects an error in the log and no
 * current state.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/runner.h"
#include "engine/core/scene.h"

namespace tavlo {
namespace {

// A piece-like machine: Idle <-> Selected on a bool, any state -> Take on a trigger,
// Take back to Idle when its clip has played.
struct Counts {
  int takeEnter = 0;
  int takeExit = 0;
  int selectedExit = 0;
};

// Builds the controller shared by the tests. Its hooks hold counts by reference, so the caller
// must keep counts alive for as long as the controller can run. Idle has no clip: entering it
// leaves the node in whatever pose the previous state gave it.
std::shared_ptr<AnimatorController> PieceMachine(Counts& counts) {
  auto c = std::make_shared<AnimatorController>("piece");
  c->AddBool("IsSelected").AddTrigger("TakePiece");
  auto lift = std::make_shared<AnimationClip>("Lift", 0.2f);
  lift->Scale("", {{0.0f, {1, 1, 1}}, {0.2f, {1.2f, 1.2f, 1}}});
  auto take = std::make_shared<AnimationClip>("Take", 0.5f);
  take->Rotation("", {{0.0f, 0.0f}, {0.5f, 180.0f}});
  c->AddState("Idle");
  c->AddState("Selected", lift).onExit.push_back([&counts](Animator&) { ++counts.selectedExit; });
  AnimatorState& t = c->AddState("Take", take);
  t.onEnter.push_back([&counts](Animator&) { ++counts.takeEnter; });
  t.onExit.push_back([&counts](Animator&) { ++counts.takeExit; });
  c->AddTransition("Idle", "Selected").When("IsSelected", true);
  c->AddTransition("Selected", "Idle").When("IsSelected", false);
  c->AddAnyStateTransition("Take").When("TakePiece");
  // Exit time is a fraction of the clip: 1.0 means the full 0.5 s of Take.
  c->AddTransition("Take", "Idle").AtExitTime(1.0f);
  return c;
}

// Member order matters, since members are initialised from top to bottom: the runner and the node
// need the scene, and anim needs the node. counts comes first and so is destroyed last, after the
// scene whose animator hooks refer to it.
struct Piece {
  Counts counts;
  Scene scene;
  Runner runner{scene, 0.1};
  Node* node = scene.CreateNode("pawn");
  Animator& anim = node->AddComponent<Animator>();
  Piece() {
    anim.controller = PieceMachine(counts);
    // This first step brings the machine into Idle, so that tests begin in a settled state.
    runner.Step();
  }
};

TEST(Animator, BoolDrivesTransitionsAndTheStatePosesItsClip) {
  Piece p;
  EXPECT_TRUE(p.anim.IsInState("Idle"));
  p.anim.SetBool("IsSelected", true);
  p.runner.Step();
  EXPECT_TRUE(p.anim.IsInState("Selected"));
  p.runner.Step();  // 0.1 s into the lift
  // Entering Selected used up the step before, with the clip at time 0. Now 0.1 s of 0.2 s has
  // played: 1 + 0.2 * 0.5 = 1.1.
  EXPECT_NEAR(p.node->localScale.x, 1.1f, 1e-4f);
  p.runner.Step(5);
  EXPECT_NEAR(p.node->localScale.x, 1.2f, 1e-6f) << "holds the last frame";
  EXPECT_TRUE(p.anim.IsInState("Selected")) << "a bool that stays true takes no transition";
  p.anim.SetBool("IsSelected", false);
  p.runner.Step();
  EXPECT_TRUE(p.anim.IsInState("Idle"));
  EXPECT_EQ(p.counts.selectedExit, 1);
}

TEST(Animator, ATriggerIsConsumedOnceAndTheExitHookRunsOncePerExit) {
  Piece p;
  p.anim.SetTrigger("TakePiece");
  p.anim.SetTrigger("TakePiece");  // twice before it is used: still one take
  EXPECT_TRUE(p.anim.IsTriggerSet("TakePiece"));
  p.runner.Step();
  EXPECT_TRUE(p.anim.IsInState("Take"));
  EXPECT_FALSE(p.anim.IsTriggerSet("TakePiece"));
  p.runner.Step(2);
  EXPECT_EQ(p.counts.takeEnter, 1) << "the any-state transition did not restart the state";
  // Two steps after entry the clip is at 0.2 s: 180 * 0.2 / 0.5 = 72 degrees.
  EXPECT_NEAR(p.node->localRotation, 72.0f, 1e-3f);

  p.runner.Step(3);  // 0.5 s: the clip has played; leave at its exit time
  EXPECT_TRUE(p.anim.IsInState("Idle"));
  // The exact match shows that the final key was applied before the state was left, and that Idle
  // did not disturb it.
  EXPECT_EQ(p.node->localRotation, 180.0f);
  p.runner.Step(10);
  EXPECT_EQ(p.counts.takeEnter, 1);
  EXPECT_EQ(p.counts.takeExit, 1);

  p.anim.SetTrigger("TakePiece");
  // One step enters Take and five play it, so ten are enough for a full second visit.
  p.runner.Step(10);
  EXPECT_EQ(p.counts.takeEnter, 2);
  EXPECT_EQ(p.counts.takeExit, 2);
}

TEST(Animator, ResetTriggerCancelsATriggerNotYetUsed) {
  Piece p;
  p.anim.SetTrigger("TakePiece");
  p.anim.ResetTrigger("TakePiece");
  p.runner.Step(3);
  EXPECT_TRUE(p.anim.IsInState("Idle"));
}

TEST(Animator, AnExitHookMayDestroyTheNode) {
  Counts counts;
  auto c = PieceMachine(counts);
  // Like counts, this is declared before the scene because a hook refers to it. The hook below is
  // appended after the counting one, so takeExit is already raised when the node is destroyed.
  int destroyed = 0;
  // A piece that dies when its trap animation ends.
  c->FindState("Take")->onExit.push_back([&destroyed](Animator& a) {
    ++destroyed;
    a.scene().Destroy(&a.node());
  });
  Scene scene;
  Runner runner(scene, 0.1);
  Node* n = scene.CreateNode("pawn");
  // The handle can be asked about the node after it is gone. The plain n pointer and the anim
  // reference must not be used once the ten steps have run.
  Handle<Node> h = n->handle();
  auto& anim = n->AddComponent<Animator>();
  anim.controller = c;
  runner.Step();
  anim.SetTrigger("TakePiece");
  runner.Step(10);
  EXPECT_FALSE(h);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(counts.takeExit, 1);
  runner.Step(3);
  EXPECT_EQ(destroyed, 1);
}

TEST(Animator, UnscaledMachineRunsWhileTheClockStandsStill) {
  Piece scaled, unscaled;
  unscaled.anim.useUnscaledTime = true;
  for (Piece* p : {&scaled, &unscaled}) {
    p->scene.SetTimeScale(0.0f);
    p->anim.SetTrigger("TakePiece");
    // Eight steps cover one to enter Take and five to play it, with two to spare.
    p->runner.Step(8);
  }
  // With no scaled time passing, the trigger is still used and the state entered, but the clip
  // stays at its first key.
  EXPECT_TRUE(scaled.anim.IsInState("Take"));
  EXPECT_EQ(scaled.node->localRotation, 0.0f);
  EXPECT_TRUE(unscaled.anim.IsInState("Idle"));
}

TEST(Animator, PlayJumpsToAStateWithItsHooks) {
  Piece p;
  EXPECT_TRUE(p.anim.Play("Take"));
  // Play switches at once, with no step between: the enter hook has already run when it returns.
  EXPECT_EQ(p.counts.takeEnter, 1);
  EXPECT_TRUE(p.anim.Play("Idle"));
  EXPECT_EQ(p.counts.takeExit, 1);
  EXPECT_FALSE(p.anim.Play("Dance"));
  EXPECT_TRUE(p.runner.log().Contains(LogLevel::Warning, "no state 'Dance'"));
}

TEST(Animator, UnknownOrMistypedParametersAreWarnings) {
  Piece p;
  p.anim.SetTrigger("Jump");
  p.anim.SetTrigger("IsSelected");
  p.anim.SetBool("TakePiece", true);
  EXPECT_TRUE(p.runner.log().Contains(LogLevel::Warning, "'pawn': no parameter 'Jump'"));
  EXPECT_TRUE(p.runner.log().Contains(LogLevel::Warning, "'IsSelected' is not a trigger"));
  EXPECT_TRUE(p.runner.log().Contains(LogLevel::Warning, "'TakePiece' is not a bool"));
  // Neither mistyped call may have any effect: a trigger set through SetBool would show here as
  // Take, and a bool set through SetTrigger as Selected.
  p.runner.Step(2);
  EXPECT_TRUE(p.anim.IsInState("Idle"));
}

TEST(Animator, InvalidControllersAreReportedAndDoNothing) {
  struct Case {
    const char* what;
    std::function<void(AnimatorController&)> build;
    const char* message;
  };
  const Case cases[] = {
      {"no states", [](AnimatorController&) {}, "has no states"},
      {"unknown target",
       [](AnimatorController& c) {
         // Go is declared, which leaves the missing state B as the only fault in this controller.
         c.AddTrigger("Go");
         c.AddState("A");
         c.AddTransition("A", "B").When("Go");
       },
       "no state 'B'"},
      {"unknown parameter",
       [](AnimatorController& c) {
         c.AddState("A");
         c.AddState("B");
         c.AddTransition("A", "B").When("Go");
       },
       "no parameter 'Go'"},
      {"unconditional",
       [](AnimatorController& c) {
         c.AddState("A");
         c.AddState("B");
         c.AddTransition("A", "B");
       },
       "would fire every frame"},
      {"duplicate state",
       [](AnimatorController& c) {
         c.AddState("A");
         c.AddState("A");
       },
       "state 'A' is declared twice"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto c = std::make_shared<AnimatorController>("menu");
    k.build(*c);
    Scene scene;
    Runner runner(scene);
    auto& a = scene.CreateNode("screen")->AddComponent<Animator>();
    a.controller = c;
    // Two frames give the animator time to take up the controller and report it. Building a faulty
    // controller does not fail by itself; the fault appears once an Animator uses it.
    runner.Step(2);
    EXPECT_TRUE(runner.log().Contains(LogLevel::Error, k.message)) << k.message;
    EXPECT_TRUE(runner.log().Contains("animator 'menu'"));
    EXPECT_EQ(a.CurrentStateName(), "");
  }
}

}  // namespace
}  // namespace tavlo
