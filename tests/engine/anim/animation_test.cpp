/*
 * Checks the Animation component, which moves its own node and the nodes below it along the keys
 * of a named clip and fires the clip's events. A test adds a clip, plays it by name and steps a
 * runner whose frames last 0.1 seconds, then compares the pose with the value worked out from the
 * keys. AddClip has to accept a clip before Play can find it. The remaining tests cover replacing,
 * looping, skipping and stopping a clip, time scale, bad content, and a node destroyed or a clip
 * started in the middle of a frame.
 */
#include "engine/anim/animation.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/swatch.h"
#include "engine/core/runner.h"
#include "engine/core/scene.h"

namespace tavlo {
namespace {

using testing::Swatch;

// A panel with a child "icon/glow" carrying a colour, like a screen with its parts.
struct Panel {
  // The members are built in this order and each needs the earlier ones: the nodes come from the
  // scene, and the components sit on the nodes.
  Scene scene;
  Runner runner{scene, 0.1};
  Node* root = scene.CreateNode("panel");
  Node* glow = root->AddChild("icon")->AddChild("glow");
  Swatch& swatch = glow->AddComponent<Swatch>();
  Animation& anim = root->AddComponent<Animation>();
};

// Each call makes a new clip, so a test can add an event to its own without changing another's.
// The empty path means the node that carries the Animation.
std::shared_ptr<AnimationClip> SlideIn() {
  auto clip = std::make_shared<AnimationClip>("SlideIn", 1.0f);
  // An ease shapes the segment that starts at its key: OutQuad on the key at 0.5 governs the way
  // from 2 back to 1, while the first half stays linear.
  clip->Position("", {{0.0f, {0, 0, 0}}, {1.0f, {10, 20, 0}}})
      .Scale("", {{0.0f, {1, 1, 1}}, {0.5f, {2, 2, 1}, Ease::OutQuad}, {1.0f, {1, 1, 1}}})
      .Rotation("icon", {{0.0f, 0.0f}, {1.0f, 90.0f}})
      .Alpha("icon/glow", {{0.0f, 0.0f}, {1.0f, 1.0f}})
      .Active("icon", {{0.0f, true}, {0.6f, false}});
  return clip;
}

TEST(Animation, PlaysKeyedPropertiesOfTheNodeAndItsDescendants) {
  Panel p;
  p.swatch.color = Color{0.2f, 0.4f, 0.6f, 1.0f};
  ASSERT_TRUE(p.anim.AddClip(SlideIn()));
  p.runner.Step();  // start

  ASSERT_TRUE(p.anim.Play("SlideIn"));
  EXPECT_EQ(p.swatch.color.a, 0.0f) << "the first frame is posed at once";
  Node* icon = p.root->Find("icon");

  // At 0.3 of 1 second the position is 3, 6 and the rotation 27 degrees. The scale segment ends at
  // 0.5, so it is 0.6 of the way along, which gives 1.6.
  p.runner.Step(3);  // 0.3 s
  EXPECT_NEAR(p.root->localPosition.x, 3.0f, 1e-4f);
  EXPECT_NEAR(p.root->localPosition.y, 6.0f, 1e-4f);
  EXPECT_NEAR(p.root->localScale.x, 1.0f + Evaluate(Ease::Linear, 0.6f), 1e-4f);
  EXPECT_NEAR(icon->localRotation, 27.0f, 1e-3f);
  EXPECT_NEAR(p.swatch.color.a, 0.3f, 1e-4f);
  EXPECT_NEAR(p.swatch.color.r, 0.2f, 1e-6f) << "alpha leaves the colour alone";
  EXPECT_TRUE(icon->activeSelf());

  // This is (0.7 - 0.5) / 0.5 = 0.4 into the second scale segment. The icon went inactive at its
  // key at 0.6; active keys switch and do not blend.
  p.runner.Step(4);  // 0.7 s: the scale segment from 0.5 s eases out
  EXPECT_NEAR(p.root->localScale.x, 2.0f - Evaluate(Ease::OutQuad, 0.4f), 1e-4f);
  EXPECT_FALSE(icon->activeSelf());
  EXPECT_TRUE(p.anim.IsPlaying("SlideIn"));

  p.runner.Step(3);  // 1.0 s: ends on the last frame, exactly
  EXPECT_FALSE(p.anim.IsPlaying());
  // These checks are exact, unlike the earlier ones: the end pose must be the last keys
  // themselves, with no rounding left from ten added frames.
  EXPECT_EQ(p.root->localPosition, Vec3(10, 20, 0));
  EXPECT_EQ(icon->localRotation, 90.0f);
  EXPECT_EQ(p.swatch.color.a, 1.0f);
  p.runner.Step(5);
  EXPECT_EQ(p.root->localPosition, Vec3(10, 20, 0)) << "a stopped clip changes nothing more";
}

TEST(Animation, LoopingClipWrapsAndFiresItsEventOncePerLap) {
  Panel p;
  int beats = 0;
  auto clip = std::make_shared<AnimationClip>("Pulse", 1.0f, true);
  clip->Position("", {{0.0f, {0, 0, 0}}, {1.0f, {10, 0, 0}}}).AddEvent(0.5f, [&](Node&) {
    ++beats;
  });
  p.anim.AddClip(clip);
  p.anim.Play("Pulse");
  // 1.2 seconds is 0.2 into the second lap, so x is 2, and only the first lap has passed the event
  // at 0.5. By 2.2 seconds the second lap has passed it too.
  p.runner.Step(12);  // 1.2 s
  EXPECT_TRUE(p.anim.IsPlaying());
  EXPECT_NEAR(p.root->localPosition.x, 2.0f, 1e-3f);
  EXPECT_EQ(beats, 1);
  p.runner.Step(10);  // 2.2 s
  EXPECT_EQ(beats, 2);
}

TEST(Animation, PlayingAnotherClipReplacesTheFirst) {
  Panel p;
  auto out = std::make_shared<AnimationClip>("TrainingOut", 0.5f);
  out->Position("", {{0.0f, {0, 0, 0}}, {0.5f, {-5, 0, 0}}});
  auto other = std::make_shared<AnimationClip>("DifficultyOut", 0.5f);
  other->Position("", {{0.0f, {0, 0, 0}}, {0.5f, {0, -5, 0}}});
  p.anim.AddClip(out);
  p.anim.AddClip(other);
  // Both clips start before any step. Had the first kept running, x would have gone to -5.
  p.anim.Play("TrainingOut");
  p.anim.Play("DifficultyOut");
  p.runner.Step(5);
  EXPECT_EQ(p.anim.CurrentClipName(), "DifficultyOut");
  EXPECT_EQ(p.root->localPosition, Vec3(0, -5, 0));
}

TEST(Animation, ScaledClipStopsWithTheClockWhileAnUnscaledOneRuns) {
  Panel menu, match;
  for (Panel* p : {&menu, &match}) {
    p->anim.AddClip(SlideIn());
    p->scene.SetTimeScale(0.0f);
    p->anim.Play("SlideIn");
  }
  // The setting is made after Play and still counts, because no frame has run yet. With a time
  // scale of 0 only this clip moves, by 5 in half a second.
  menu.anim.useUnscaledTime = true;
  menu.runner.Step(5);
  match.runner.Step(5);
  EXPECT_NEAR(menu.root->localPosition.x, 5.0f, 1e-4f);
  EXPECT_EQ(match.root->localPosition.x, 0.0f);
}

TEST(Animation, JumpToEndAndPosingAtAFrame) {
  Panel p;
  int ends = 0;
  auto clip = SlideIn();
  clip->AddEvent(1.0f, [&](Node&) { ++ends; });
  p.anim.AddClip(clip);

  // Sample only sets the pose. The event at 1.0 lies on this very frame, and the count of one
  // checked after JumpToEnd covers this call as well.
  p.anim.Sample("SlideIn", 1.0f);  // the last frame, without playing
  EXPECT_FALSE(p.anim.IsPlaying());
  EXPECT_EQ(p.root->localPosition, Vec3(10, 20, 0));
  p.anim.Sample("SlideIn", 0.0f);
  EXPECT_EQ(p.root->localPosition, Vec3(0, 0, 0));

  p.anim.Play("SlideIn");
  p.runner.Step(2);
  // Skipping from 0.2 seconds sets the last pose and still fires the end event, so whatever waits
  // for that event goes on.
  p.anim.JumpToEnd();  // a tap that skips
  EXPECT_FALSE(p.anim.IsPlaying());
  EXPECT_EQ(p.root->localPosition, Vec3(10, 20, 0));
  EXPECT_EQ(ends, 1);
  p.runner.Step(10);
  EXPECT_EQ(ends, 1);
}

TEST(Animation, BadContentIsReportedAndNeverCrashes) {
  Panel p;
  auto backwards = std::make_shared<AnimationClip>("Backwards", 1.0f);
  // The key at 0.8 stands before the one at 0.2, so AddClip refuses the clip and logs why. A
  // refused clip is not kept, which is why Play cannot find it below.
  backwards->Alpha("", {{0.8f, 1.0f}, {0.2f, 0.0f}});
  EXPECT_FALSE(p.anim.AddClip(backwards));
  EXPECT_TRUE(p.runner.log().Contains(LogLevel::Error, "'Backwards'"));
  EXPECT_TRUE(p.runner.log().Contains("in time order"));

  EXPECT_FALSE(p.anim.AddClip(std::make_shared<AnimationClip>("Empty", 0.0f)));
  EXPECT_FALSE(p.anim.Play("Backwards"));
  EXPECT_TRUE(p.runner.log().Contains(LogLevel::Warning, "has no clip 'Backwards'"));

  // A track whose path is wrong is skipped; the others still play.
  auto typo = std::make_shared<AnimationClip>("Typo", 1.0f);
  // AddClip accepts the wrong path; it is only reported as a warning. The track would hold alpha
  // at 0, so the swatch still at 1 shows that it was not applied.
  typo->Alpha("icon/glwo", {{0.0f, 0.0f}, {1.0f, 0.0f}})
      .Position("", {{0.0f, {0, 0, 0}}, {1.0f, {1, 0, 0}}});
  ASSERT_TRUE(p.anim.AddClip(typo));
  p.anim.Play("Typo");
  p.runner.Step(10);
  EXPECT_TRUE(p.runner.log().Contains(LogLevel::Warning, "no child at path 'icon/glwo'"));
  EXPECT_EQ(p.root->localPosition.x, 1.0f);
  EXPECT_EQ(p.swatch.color.a, 1.0f);
}

TEST(Animation, DestroyingTheNodeFromAnEventStopsCleanly) {
  Panel p;
  int after = 0;
  auto clip = std::make_shared<AnimationClip>("Die", 1.0f);
  // Both events are due in the same frame. The first destroys the node, so the second must not run
  // any more.
  clip->AddEvent(0.5f, [&](Node& n) { n.scene().Destroy(&n); }).AddEvent(0.5f, [&](Node&) {
    ++after;
  });
  p.anim.AddClip(clip);
  p.anim.Play("Die");
  // The handle is taken while the node is alive, because p.root must not be followed once the node
  // is gone; the handle itself then tests false.
  Handle<Node> h = p.root->handle();
  p.runner.Step(10);
  EXPECT_FALSE(h);
  EXPECT_EQ(after, 0);
}

// Starts a clip from its Update, before or after the animation's own Update.
class Starter : public Component {
 public:
  Animation* anim = nullptr;
  bool fire = false;

 protected:
  void Update() override {
    // The flag is cleared in the same Update, so the clip starts once and is not restarted on each
    // frame. The owner must set anim before raising the flag.
    if (fire) anim->Play("SlideIn");
    fire = false;
  }
};

TEST(Animation, AClipStartedInAFrameMovesFromTheNextWhateverTheUpdateOrder) {
  for (bool starterFirst : {true, false}) {
    SCOPED_TRACE(starterFirst ? "starter updates first" : "animation updates first");
    Scene scene;
    Runner runner(scene, 0.1);
    Node* root = scene.CreateNode("panel");
    Starter* starter = nullptr;
    // The order of creation decides which component updates first, so the starter is made either
    // before or after the animation.
    if (starterFirst) starter = &scene.CreateNode("starter")->AddComponent<Starter>();
    auto& anim = root->AddComponent<Animation>();
    if (!starterFirst) starter = &scene.CreateNode("starter")->AddComponent<Starter>();
    starter->anim = &anim;
    auto clip = std::make_shared<AnimationClip>("SlideIn", 1.0f);
    clip->Position("", {{0.0f, {0, 0, 0}}, {1.0f, {10, 0, 0}}});
    anim.AddClip(clip);
    // This first step gets both components started, so that the next one is an ordinary frame.
    runner.Step();
    starter->fire = true;
    runner.Step();
    // With the starter first, the animation still updates in the frame of the Play call and could
    // already move to 1. It must stay at 0, so that both orders reach 3 after three more frames.
    EXPECT_EQ(root->localPosition.x, 0.0f);
    runner.Step(3);
    EXPECT_NEAR(root->localPosition.x, 3.0f, 1e-4f);
  }
}

}  // namespace
}  // namespace tavlo
