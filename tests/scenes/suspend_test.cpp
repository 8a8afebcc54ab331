// The application going out of sight during a match, through the real game scene: the
// match pauses for real (its logic clock, travel and timer stop) and the profile is
// saved; coming back lets play go on. A pause the handler did not make is not lifted.
#include <gtest/gtest.h>

#include "engine/platform/app_lifecycle.h"
#include "match/flow/countdown.h"
#include "profile/profile_json.h"
#include "profile/profile_keys.h"
#include "profile/user_data_manager.h"
#include "scenes/match_world.h"

namespace tavlo::testing {
namespace {

using PT = PieceType;

std::shared_ptr<Content> SurvivalContent() {
  auto c = MakeTestContent();
  LevelData& l = AddLevel(*c, "survive", GameObjective::Survival,
                          {{PT::King, 4, 0, true},
                           {PT::Queen, 7, 3, true},
                           {PT::King, 4, 7, false},
                           {PT::Queen, 0, 4, false}});
  l.objectiveValue = 60.0f;
  return c;
}

struct SuspendWorld : MatchWorld {
  AppLifecycle life;
  SuspendWorld() : MatchWorld(SurvivalContent(), "survive") {
    scene.SetService<AppLifecycle>(&life);
  }
  ~SuspendWorld() { scene.SetService<AppLifecycle>(nullptr); }
  int StoredXp() {
    auto p = DeserializeProfile(store.GetString(ProfileKeys::kSerializedProfile, ""), nullptr);
    return p ? p.value().xp : -1;
  }
};

TEST(Suspend, DuringPlayFreezesTheMatchAndSavesTheProfileAndResumeGoesOn) {
  SuspendWorld w;
  ASSERT_TRUE(w.StepUntilPlaying());
  w.Order("Queen0black", 0, 0);  // four cells: still on its way two frames later
  w.runner.Step(2);
  PieceBase* black = w.Piece("Queen0black");
  ASSERT_TRUE(black->IsMoving());
  // A change made in memory only, which the suspend must write out.
  UserDataManager::Instance()->Profile()->xp = 1234;
  ASSERT_NE(w.StoredXp(), 1234);

  w.life.Suspend();
  EXPECT_TRUE(w.flow().GamePaused());
  EXPECT_EQ(w.StoredXp(), 1234);
  const double clock = w.flow().LogicScaledTime();
  const float timer = w.flow().GameTimer();
  const Vec3 at = black->node().WorldPosition();
  w.runner.StepSeconds(3.0);  // a desktop window keeps stepping while minimised
  EXPECT_EQ(w.flow().LogicScaledTime(), clock);
  EXPECT_EQ(w.flow().GameTimer(), timer);
  EXPECT_EQ(black->node().WorldPosition(), at);

  w.life.Resume();
  EXPECT_FALSE(w.flow().GamePaused());
  w.runner.StepSeconds(1.0);
  EXPECT_GT(w.flow().LogicScaledTime(), clock);
  EXPECT_FALSE(black->IsMoving()) << "the queen went on and arrived";
  w.Order("Queen0white", 7, 7);
  w.runner.Step(2);
  EXPECT_TRUE(w.Piece("Queen0white")->IsMoving());
}

TEST(Suspend, APauseItDidNotMakeStaysAndACountdownEndingUnseenStartsPaused) {
  {
    SuspendWorld w;  // paused by something else (the help cards) when the app goes
    ASSERT_TRUE(w.StepUntilPlaying());
    w.flow().Pause(true);
    w.life.Suspend();
    w.life.Resume();
    w.runner.Step(3);
    EXPECT_TRUE(w.flow().GamePaused());
  }
  {
    SuspendWorld w;  // suspended during the countdown, which runs out unseen
    auto* countdown = w.scene.FindObjectOfType<Countdown>(true);
    ASSERT_TRUE(w.StepUntil([&] { return countdown->Remaining() > 0.0f; }, 5.0));
    w.life.Suspend();
    w.runner.StepSeconds(5.0);
    EXPECT_TRUE(w.flow().IsInit());
    EXPECT_TRUE(w.flow().GamePaused());
    const double clock = w.flow().LogicScaledTime();
    w.runner.StepSeconds(1.0);
    EXPECT_EQ(w.flow().LogicScaledTime(), clock) << "no play time passes unseen";
    EXPECT_EQ(w.flow().GameTimer(), 0.0f);
    w.life.Resume();
    EXPECT_FALSE(w.flow().GamePaused());
  }
}

}  // namespace
}  // namespace tavlo::testing
