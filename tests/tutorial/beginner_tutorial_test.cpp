// The beginner tutorial played in the real game scene with taps and drags, as a player
// would: every step in order, move steps that only the named piece ends and only on its
// arrival, and a skip at any step that saves the completion and wins the match once.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/content_loader.h"
#include "engine/core/log.h"
#include "engine/store/settings_store.h"
#include "match/flow/flow_controller.h"
#include "match/pieces/piece_base.h"
#include "profile/user_data_manager.h"
#include "profile/user_profile.h"
#include "scenes/headless_match.h"
#include "tutorial/tutorial_beginner.h"
#include "tutorial/tutorial_steps.h"
#include "tutorial_pointer.h"

namespace tavlo::testing {
namespace {

// The static local is filled by the first call and shared by all later runs in the process.
// Whatever that call gave stays, even null, so Open checks it first.
std::shared_ptr<const Content> Shipped() {
  static std::shared_ptr<const Content> content =
      LoadContentDirectory(std::string(TAVLO_SOURCE_DIR) + "/assets/content").content;
  return content;
}

int Count(const CapturingSink& sink, std::string_view text) {
  return static_cast<int>(std::count_if(sink.Lines().begin(), sink.Lines().end(),
                                        [&](const LogLine& l) { return l.text == text; }));
}

Node* FindBelow(Node& node, std::string_view name) {
  for (auto& c : node.children()) {
    if (c->name == name) return c.get();
    if (Node* n = FindBelow(*c, name)) return n;
  }
  return nullptr;
}

// One run of the shipped tutorial, up to the start of its first step.
class TutorialRun {
 public:
  // An ASSERT returns only from this function, so a caller in a test body has to look at
  // HasFatalFailure before it uses m or finger. The sink joins after the match is open, so Count
  // sees no line logged earlier.
  void Open() {
    ASSERT_NE(Shipped(), nullptr);
    auto opened = HeadlessMatch::Open(Shipped(), "tutorial_beginner", 5);
    ASSERT_TRUE(opened) << opened.error();
    m = std::move(opened.value());
    m->scene().log().AddSink(&sink);
    finger = std::make_unique<Finger>(m->scene(), m->runner());
    ASSERT_TRUE(m->WaitForPlay());
    ASSERT_TRUE(finger->Ready());
    ASSERT_TRUE(Frames([&] { return Tuto() && Tuto()->Started(); }, 1.0));
  }
  // m is still null if Open stopped early. This body runs before the members are destroyed, so the
  // scene's log still exists when the sink leaves it.
  ~TutorialRun() {
    if (m) m->scene().log().RemoveSink(&sink);
  }

  // The limit is counted in runner steps, 30 to the second: 7 seconds allow 210 steps. False means
  // they ran out before done() held.
  bool Frames(const std::function<bool()>& done, double seconds) {
    return m->runner().StepUntil(done, static_cast<int>(seconds * 30));
  }
  TutorialBeginner* Tuto() { return m->scene().FindObjectOfType<TutorialBeginner>(true); }
  int Index() { return Tuto()->TutorialIndex(); }
  // Asks for Waiting() as well as the index, so that Play sends its input to a step that already
  // waits for it.
  bool ReachIndex(int i) {
    return Frames([&] { return Index() == i && Tuto()->_dialogs[i]->Waiting(); }, 10);
  }
  Node* StepChild(const char* name) {
    return FindBelow(Tuto()->_dialogs[static_cast<size_t>(Index())]->node(), name);
  }
  void Continue() {
    Node* button = StepChild("Continue");
    ASSERT_NE(button, nullptr);
    finger->TapNode(*button);
  }
  // A piece still moving or cooling down from its last order is waited for, up to 600 steps,
  // before it gets the next one.
  void Ready(const std::string& id) {
    PieceBase* p = m->Piece(id);
    ASSERT_NE(p, nullptr) << id;
    ASSERT_TRUE(Frames([&] { return !p->IsMoving() && !p->IsCoolingDown(); }, 20)) << id;
  }

  // What the player does at each step of the shipped tutorial.
  void Play(int step) {
    // Each case plays on the board that the earlier ones left, so the steps only work in order:
    // the knight dragged to [4, 1] in step 3 starts from there in step 4.
    switch (step) {
      case 0:
      case 2:
      case 7:
        return Continue();
      case 1:
        finger->TapCell(4, 1);
        finger->TapCell(4, 3);
        return;
      case 3:
        return finger->DragCell(6, 0, 4, 1);
      case 4:
        Ready("TutoKnight");
        finger->TapCell(4, 1);
        finger->TapCell(5, 3);
        return;
      case 5:
        return finger->TapCell(3, 1);
      case 6:
        // Step 5 left the pawn on [3, 1] selected, so this first tap already sends it to [3, 3].
        // Once it has arrived and cooled down it is selected again and goes on to [2, 4].
        finger->TapCell(3, 3);
        Ready("Pawn1white");
        finger->TapCell(3, 3);
        finger->TapCell(2, 4);
        return;
    }
  }

  UserProfile& Profile() { return *UserDataManager::Instance()->Profile(); }
  // Reads the stored text, not the profile in memory, so it shows that the completion was really
  // saved. The match is literal: a space after the colon would make it fail.
  bool SavedCompleted() {
    const auto saved = m->scene().Service<SettingsStore>()->GetString("SerializedProfile");
    return saved && saved->find("\"HasCompletedBeginnerTuto\":true") != std::string::npos;
  }

  // Members are destroyed in reverse order: finger, which keeps references to the match's scene
  // and runner, goes first, then the match, and the sink last.
  CapturingSink sink;
  std::unique_ptr<HeadlessMatch> m;
  std::unique_ptr<Finger> finger;
};

class BeginnerTutorial : public ::testing::Test, public TutorialRun {
 protected:
  void SetUp() override { Open(); }
};

constexpr int kSteps = 8;

TEST_F(BeginnerTutorial, EveryStepInOrderByTapsAndDrags) {
  ASSERT_EQ(Tuto()->_dialogs.size(), static_cast<size_t>(kSteps));
  ASSERT_TRUE(ReachIndex(0));
  EXPECT_TRUE(m->scene().FindNode("Blur")->activeSelf()) << "the welcome dims the board";
  Play(0);

  // The move step: only the marked pawn takes taps, and only its arrival ends the step.
  ASSERT_TRUE(ReachIndex(1));
  PieceBase* pawn = m->Piece("Pawn0white");
  PieceBase* king = m->Piece("King0white");
  PieceBase* other = m->Piece("Pawn1white");
  ASSERT_TRUE(pawn && king && other);
  finger->TapCell(4, 0);
  finger->TapCell(3, 1);
  EXPECT_FALSE(king->IsSelected());
  EXPECT_FALSE(other->IsSelected());
  finger->TapCell(4, 1);
  EXPECT_TRUE(pawn->IsSelected());
  m->runner().Step(15);
  EXPECT_EQ(Index(), 1) << "a mere selection is no move";
  finger->TapCell(4, 1);  // unselect
  finger->DragCell(4, 1, 6, 5);
  m->runner().Step(15);
  EXPECT_EQ(finger->On(4, 1), pawn) << "a drop off the lit cells gives no order";
  EXPECT_EQ(Index(), 1);
  // A tap on a selected pawn unselects it, as above, so it is tapped only if the failed drag left
  // it unselected.
  if (!pawn->IsSelected()) finger->TapCell(4, 1);
  finger->TapCell(4, 3);
  m->runner().Step();
  EXPECT_TRUE(pawn->IsMoving());
  EXPECT_EQ(Index(), 1) << "the order alone does not end the step";
  ASSERT_TRUE(ReachIndex(2));
  EXPECT_EQ(finger->On(4, 3), pawn);

  // The dialog with a delay ends by itself.
  ASSERT_TRUE(Frames([&] { return Index() == 3; }, 7));
  ASSERT_TRUE(ReachIndex(3));
  PieceBase* knight = m->Piece("TutoKnight");
  ASSERT_NE(knight, nullptr);
  EXPECT_EQ(finger->On(6, 0), knight) << "a created piece stands on its cell";
  EXPECT_FALSE(pawn->TakesTaps()) << "the pawn stays inactive after its step";
  Play(3);
  ASSERT_TRUE(ReachIndex(4));
  EXPECT_EQ(finger->On(4, 1), knight);

  // A created enemy is taken like the level's own: a tap on it reaches its cell.
  Handle<PieceBase> target = m->Piece("TutoTarget");
  ASSERT_TRUE(target);
  EXPECT_FALSE(target->TakesTaps());
  Play(4);
  ASSERT_TRUE(ReachIndex(5));
  // The captured piece may be destroyed already, which empties the handle, or still be dying; both
  // count as taken.
  EXPECT_TRUE(!target || target->IsDying());

  ASSERT_NE(m->Piece("TutoTower"), nullptr);
  ASSERT_NE(m->Piece("TutoBishop"), nullptr);
  Play(5);
  ASSERT_TRUE(ReachIndex(6));
  EXPECT_TRUE(other->IsSelected());
  Play(6);
  ASSERT_TRUE(ReachIndex(7));
  EXPECT_EQ(finger->On(2, 4), other);
  EXPECT_TRUE(king->TakesTaps()) << "a capture step gives the white pieces back their taps";

  EXPECT_FALSE(Tuto()->Completed());
  Play(7);
  ASSERT_TRUE(Frames([&] { return Tuto()->Completed(); }, 2));
  EXPECT_TRUE(Profile().Public.HasCompletedBeginnerTuto);
  EXPECT_TRUE(SavedCompleted());
  EXPECT_EQ(Profile().xp, 75);
  ASSERT_TRUE(m->RunToEnd(60));
  EXPECT_EQ(Count(sink, "win offline game"), 1);
}

// Skipping at any step, twice over, saves the completion and wins the match once.
TEST(BeginnerTutorialSkip, AtEveryStep) {
  for (int k = 0; k < kSteps; ++k) {
    SCOPED_TRACE("skip at step " + std::to_string(k));
    TutorialRun run;
    run.Open();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // With k = 3, steps 0, 1 and 2 are played and the skip comes in step 3; with k = 0 nothing is
    // played first.
    for (int i = 0; i < k; ++i) {
      ASSERT_TRUE(run.ReachIndex(i));
      run.Play(i);
    }
    ASSERT_TRUE(run.ReachIndex(k));
    Node* skip = run.Tuto()->_skipButton.Get();
    ASSERT_TRUE(skip && skip->activeInHierarchy());
    run.finger->TapNode(*skip);
    run.Tuto()->SkipTutorial();  // a second skip changes nothing
    EXPECT_TRUE(run.Tuto()->Completed());
    EXPECT_FALSE(run.Tuto()->_dialogs[static_cast<size_t>(k)]->node().activeSelf());
    EXPECT_FALSE(skip->activeSelf());
    EXPECT_TRUE(run.Profile().Public.HasCompletedBeginnerTuto);
    EXPECT_TRUE(run.SavedCompleted());
    ASSERT_TRUE(run.m->RunToEnd(60));
    // The same 75 as for a tutorial played to its end, read after the match is over, so a reward
    // given again by the second skip would show.
    EXPECT_EQ(run.Profile().xp, 75);
    EXPECT_EQ(Count(run.sink, "tutorial completed"), 1);
    EXPECT_EQ(Count(run.sink, "win offline game"), 1);
  }
}

}  // namespace
}  // namespace tavlo::testing
