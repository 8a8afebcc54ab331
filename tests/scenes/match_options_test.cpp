// The match's access options and phone feel, in the real game scene: each option read
// from the settings store changes what the match shows or does; vibrations and the
// screen wake lock follow play; a match where nothing moves draws nothing new.
#include <gtest/gtest.h>

#include <functional>

#include "content/content_loader.h"
#include "engine/platform/device_services.h"
#include "engine/platform/frame_presenter.h"
#include "match/view/play_flashes.h"
#include "match/view/view_settings.h"
#include "scenes/headless_match.h"
#include "scenes/match_world.h"
#include "scenes/quit_confirm.h"
#include "support/fake_text_engine.h"

namespace tavlo::testing {
namespace {

using P = PieceType;

std::shared_ptr<Content> OptionsContent() {
  auto content = MakeTestContent();
  AddLevel(*content, "options", GameObjective::TakeKing,
           {{P::King, 4, 0, true},
            {P::Pawn, 1, 1, true},
            {P::Tower, 0, 0, true},
            {P::King, 4, 7, false},
            {P::Knight, 6, 5, false}});
  return content;
}

Node* Find(MatchWorld& w, const char* name) {
  return w.scene.FindNode(name);
}

// Each option, off then on: what it changes, read from the scene.
TEST(MatchOptions, EachAccessOptionChangesWhatItSays) {
  struct Case {
    const char* key;
    std::function<bool(MatchWorld&)> changed;  // the option's effect shows
  };
  const Case cases[] = {
      {view_settings::kLeftHanded,
       [](MatchWorld& w) { return Find(w, "SkillButton")->localPosition.x > 0; }},
      {view_settings::kLargeTargets,
       [](MatchWorld& w) { return Find(w, "SkillButton")->localScale.x > 1.2f; }},
      {view_settings::kSlowPractice,
       [](MatchWorld& w) { return w.flow().LogicTimeScale() == 0.5f; }},
      {view_settings::kReducedMotion,
       [](MatchWorld& w) {
         // A piece that rests and becomes ready again gives no pulse.
         w.Order("Pawn0white", 1, 2);
         const PlayFlashes* fx = w.scene.FindObjectOfType<PlayFlashes>();
         return !w.StepUntil([&] { return !fx->Flashes().empty(); }, 3.0);
       }},
      {view_settings::kShapeCooldown,
       [](MatchWorld& w) {
         PieceBase* pawn = w.Piece("Pawn0white");
         Node* ready = pawn->node().Find("ReadyMark");
         const bool markedBefore = ready && ready->activeSelf();
         w.Order("Pawn0white", 1, 2);
         const bool restingUnmarked = w.StepUntil(
             [&] { return pawn->IsCoolingDown() && ready && !ready->activeSelf(); }, 1.0);
         const bool readyAgain = w.StepUntil([&] { return ready && ready->activeSelf(); }, 3.0);
         return markedBefore && restingUnmarked && readyAgain;
       }},
  };
  for (const Case& c : cases) {
    for (int on : {0, 1}) {
      SCOPED_TRACE(std::string(c.key) + "=" + std::to_string(on));
      MatchWorld w(OptionsContent(), "options");
      ASSERT_TRUE(w.store.SetInt(c.key, on).ok());  // read when the match view starts
      ASSERT_TRUE(w.StepUntilPlaying());
      EXPECT_EQ(c.changed(w), on == 1);
    }
  }
}

TEST(MatchOptions, LeftHandedSwapsTheSkillAndUndoButtons) {
  MatchWorld w(OptionsContent(), "options");
  ASSERT_TRUE(w.store.SetInt(view_settings::kLeftHanded, 1).ok());
  ASSERT_TRUE(w.StepUntilPlaying());
  Node* undo = nullptr;
  Node* skill = Find(w, "SkillButton");
  ASSERT_NE(skill, nullptr);
  EXPECT_GT(skill->localPosition.x, 0.0f);
  // The undo button waits hidden for a capture: found through its parent.
  for (auto& child : Find(w, "MainCanvas")->children())
    if (child->name == "UndoButton") undo = child.get();
  ASSERT_NE(undo, nullptr);
  EXPECT_LT(undo->localPosition.x, 0.0f);
}

// Vibrations: the player's order, the player's loss, an enemy setting off for the king;
// none when switched off, or when muted if the player asked for that. The screen stays
// awake in play only.
TEST(MatchOptions, VibrationsAndTheWakeLockFollowPlay) {
  struct Case {
    const char* what;
    int haptics, offWhenMuted, muted;
    bool buzzes;
  };
  const Case cases[] = {
      {"by default", 1, 0, 0, true},
      {"muted, not asked to stop", 1, 0, 1, true},
      {"muted, asked to stop", 1, 1, 1, false},
      {"switched off", 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessDeviceServices device;
    MatchWorld w(OptionsContent(), "options");
    w.scene.SetService<DeviceServices>(&device);
    ASSERT_TRUE(w.store.SetInt(view_settings::kHaptics, c.haptics).ok());
    ASSERT_TRUE(w.store.SetInt(view_settings::kHapticsOffWhenMuted, c.offWhenMuted).ok());
    ASSERT_TRUE(w.store.SetInt("MuteSFX", c.muted).ok());
    EXPECT_FALSE(device.screenKeptOn);
    ASSERT_TRUE(w.StepUntilPlaying());
    w.runner.Step();
    EXPECT_TRUE(device.screenKeptOn);
    EXPECT_TRUE(device.vibrations.empty());  // the set-up is no news
    w.Order("Pawn0white", 1, 2);
    w.runner.Step(2);
    if (c.buzzes) {
      ASSERT_EQ(device.vibrations.size(), 1u);
      EXPECT_EQ(device.vibrations.front(), 15);  // the order, once
    } else {
      EXPECT_TRUE(device.vibrations.empty());
    }
    w.scene.FindObjectOfType<QuitConfirm>()->Open();
    w.runner.Step();
    EXPECT_FALSE(device.screenKeptOn);  // paused for the question
    w.scene.SetService<DeviceServices>(nullptr);
  }
}

TEST(MatchOptions, AnEnemyOrderedAtTheKingAndALostPieceBuzz) {
  HeadlessDeviceServices device;
  auto content = MakeTestContent();
  AddLevel(*content, "buzz", GameObjective::TakeKing,
           {{P::King, 4, 0, true},
            {P::Pawn, 1, 1, true},
            {P::King, 4, 7, false},
            {P::Knight, 5, 2, false},
            {P::Knight, 2, 3, false}});
  MatchWorld w(content, "buzz");
  w.scene.SetService<DeviceServices>(&device);
  ASSERT_TRUE(w.StepUntilPlaying());
  w.Order("Knight1black", 1, 1);  // (2,3) takes the pawn
  ASSERT_TRUE(w.StepUntil([&] { return !device.vibrations.empty(); }, 2));
  EXPECT_EQ(device.vibrations.back(), 60);
  device.vibrations.clear();
  w.Order("Knight0black", 4, 0);  // (5,2) jumps at the king
  w.runner.Step(2);
  ASSERT_FALSE(device.vibrations.empty());
  EXPECT_EQ(device.vibrations.front(), 120);
  w.scene.SetService<DeviceServices>(nullptr);
}

// Nothing moves, nothing is selected, the traces have faded: no frame is drawn again.
TEST(MatchOptions, AStillMatchDrawsNothingNew) {
  static std::shared_ptr<const Content> content =
      LoadContentDirectory(std::string(TAVLO_SOURCE_DIR) + "/assets/content").content;
  auto opened = HeadlessMatch::Open(content, "training_open", 3, 1.0 / 30.0, false);
  ASSERT_TRUE(opened.ok());
  HeadlessMatch& m = *opened.value();
  FakeTextEngine text;
  m.scene().SetService<text::TextEngine>(&text);
  platform::FramePresenter presenter(m.scene());
  ASSERT_TRUE(m.WaitForPlay());
  ASSERT_TRUE(m.Order("Pawn4white", 4, 3));
  PieceBase* pawn = m.Piece("Pawn4white");
  ASSERT_TRUE(
      m.runner().StepUntil([&] { return !pawn->IsMoving() && !pawn->IsCoolingDown(); }, 30 * 10));
  m.StepSeconds(1.0);  // the ready pulse is over, the trace has faded
  presenter.Draw();
  const int drawn = presenter.framesDrawn();
  for (int i = 0; i < 10; ++i) {
    m.runner().Step();
    presenter.Draw();
  }
  EXPECT_EQ(presenter.framesDrawn(), drawn);
  m.scene().SetService<text::TextEngine>(nullptr);
}

}  // namespace
}  // namespace tavlo::testing
