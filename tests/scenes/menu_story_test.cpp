// The story map on the real menu scene: which nodes are won, open and locked, how far the
// map scrolls, the chapter unlocks seen once, a damaged stored story, and a story match
// started from a node, won or lost in the real game scene, coming back to the map.
#include <gtest/gtest.h>

#include "content/content_loader.h"
#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/ui/picture.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "match/flow/flow_controller.h"
#include "match/flow/game_parameter.h"
#include "match/flow/in_game_intro.h"
#include "match/flow/in_game_objective_controller.h"
#include "match/flow/tavlo_photon_manager.h"
#include "menus/story/story_map_node_view.h"
#include "menus/story/story_map_view.h"
#include "menus/story/story_mode_controller.h"
#include "profile/profile_keys.h"
#include "profile/user_data_manager.h"
#include "scenes/menu_world.h"

namespace tavlo::testing {
namespace {

UserProfile& Profile() {
  return *UserDataManager::Instance()->Profile();
}

StoryModeController& Story(MenuWorld& w) {
  return *w.scene.FindObjectOfType<StoryModeController>(true);
}

void OpenMap(MenuWorld& w) {
  w.nav().GoToSubMenu(SubMenu::StoryMode);
  ASSERT_TRUE(w.Settle());
  w.runner.Step();  // the layout waits for the end of the entering frame
}

StoryMapNodeView& NodeAt(MenuWorld& w, size_t slot) {
  Node* s = Story(w).MapView()->Nodes().at(slot).Get();
  return *s->GetComponentInChildren<StoryMapNodeView>(true);
}

void TapOpenNode(MenuWorld& w, size_t slot) {
  w.TapNode(*NodeAt(w, slot)._unlocked->Find("Disc"));
}

// The status a node shows: exactly one of its three looks is active.
NodeStatus Shown(StoryMapNodeView& node) {
  const bool locked = node._locked->activeSelf(), open = node._unlocked->activeSelf(),
             done = node._completed->activeSelf();
  EXPECT_EQ(int(locked) + int(open) + int(done), 1) << "one look at a time";
  EXPECT_EQ(node.Status(), done   ? NodeStatus::Completed
                           : open ? NodeStatus::Unlock
                                  : NodeStatus::Lock);
  return done ? NodeStatus::Completed : open ? NodeStatus::Unlock : NodeStatus::Lock;
}

std::string NodeLabel(StoryMapNodeView& node) {
  return node._nameIndex ? node._nameIndex->text : "";
}

// Chapters of 8 and 8: the first chapter without its tutorial, the third left out.
std::shared_ptr<const Content> TwoChaptersOfEight() {
  ContentLoad load = LoadContentDirectory(std::string(TAVLO_SOURCE_DIR) + "/assets/content");
  EXPECT_TRUE(load.ok());
  const Content& c = *load.content;  // the records themselves may be changed
  c.chapters[0]->Levels.erase(c.chapters[0]->Levels.begin());
  c.stories[0]->Chapters.resize(2);
  return load.content;
}

TEST(StoryMap, ChaptersOfEightAndEightAtTheStartAndAtTheSecondChapter) {
  MemoryStore store;
  auto content = TwoChaptersOfEight();
  {
    MenuWorld w(&store, MenuWorld::GuidedFirstLogin(), content);
    w.Start();
    Profile().CurrentLevel = 0;
    OpenMap(w);
    StoryMapView& map = *Story(w).MapView();
    ASSERT_EQ(map.Nodes().size(), 16u);
    EXPECT_EQ(Shown(NodeAt(w, 0)), NodeStatus::Unlock);
    EXPECT_EQ(NodeLabel(NodeAt(w, 0)), "1");
    EXPECT_NE(NodeAt(w, 0)._modeIcon->shape, nullptr) << "the objective's icon";
    for (size_t i = 1; i < 16; ++i) {
      EXPECT_EQ(Shown(NodeAt(w, i)), NodeStatus::Lock) << i;
      EXPECT_EQ(NodeLabel(NodeAt(w, i)), "") << "a locked node carries no label";
      EXPECT_EQ(NodeAt(w, i).Level(), nullptr);
    }
    EXPECT_FLOAT_EQ(Story(w)._contentRoot->rect.size.y, map.GetChapterViewRect(0).h);
    EXPECT_FALSE(map.MapAnimator()->IsTriggerSet("unlock_1"));
    EXPECT_FALSE(store.HasKey("SeenChapter_1"));
    const float y0 = map.Nodes()[0]->rect.anchorMin.y;
    EXPECT_NEAR(Story(w)._scrollRect->VerticalNormalizedPosition(), y0, 1e-3f);
  }
  for (int visit = 0; visit < 2; ++visit) {
    MenuWorld w(&store, MenuWorld::GuidedFirstLogin(), content);
    w.Start();
    Profile().CurrentLevel = 8;
    OpenMap(w);
    StoryMapView& map = *Story(w).MapView();
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(Shown(NodeAt(w, i)), NodeStatus::Completed) << i;
    EXPECT_EQ(NodeAt(w, 7).node().name, "BossNode") << "a chapter's last level is its boss";
    EXPECT_EQ(NodeAt(w, 6).node().name, "LevelNode");
    EXPECT_EQ(Shown(NodeAt(w, 8)), NodeStatus::Unlock);
    EXPECT_EQ(NodeLabel(NodeAt(w, 8)), "9") << "labels go on across chapters";
    EXPECT_EQ(Shown(NodeAt(w, 9)), NodeStatus::Lock);
    EXPECT_EQ(store.GetInt("SeenChapter_1"), 1);
    EXPECT_FLOAT_EQ(Story(w)._contentRoot->rect.size.y,
                    map.GetChapterViewRect(0).h + map.GetChapterViewRect(1).h);
    const float y8 = map.Nodes()[8]->rect.anchorMin.y;
    EXPECT_NEAR(Story(w)._scrollRect->VerticalNormalizedPosition(), (1 + y8) / 2, 1e-3f);
    // Played at once: the animator takes the trigger on its next frame.
    w.runner.Step();
    EXPECT_EQ(map.MapAnimator()->CurrentStateName(), "Unlock_1") << "visit " << visit;
    for (const Handle<Node>& go : map._chapterSkipItems[1].GOs)
      EXPECT_EQ(go->activeSelf(), visit == 0) << "the decorations stay only the first time";
  }
}

// Reaching the third chapter at once (a first visit with two chapters never seen): both
// unlocks play, one after the other, each with its decorations.
TEST(StoryMap, TwoChaptersUnlockedAtOnceUnlockOneAfterTheOther) {
  MenuWorld w;
  w.Start();
  Profile().CurrentLevel = 17;  // the third chapter's first level (9 and 8 before it)
  OpenMap(w);
  StoryMapView& map = *Story(w).MapView();
  EXPECT_EQ(w.store.GetInt("SeenChapter_1"), 1);
  EXPECT_EQ(w.store.GetInt("SeenChapter_2"), 1);
  Animator& animator = *map.MapAnimator();
  w.runner.Step();
  EXPECT_EQ(animator.CurrentStateName(), "Unlock_1");
  ASSERT_TRUE(w.runner.StepUntil([&] { return animator.CurrentStateName() == "Unlock_2"; }, 60))
      << "the second waits for the first";
  for (size_t chapter : {1u, 2u})
    for (const Handle<Node>& go : map._chapterSkipItems[chapter].GOs)
      EXPECT_TRUE(go->activeSelf()) << "seen for the first time: played with its decorations";
  EXPECT_EQ(Story(w).FocusedSlot(), 17);
  EXPECT_EQ(Shown(NodeAt(w, 17)), NodeStatus::Unlock);
}

TEST(StoryMap, AnAdminSeesEveryNodeOpenWithItsLabel) {
  MenuWorld w;
  w.Start();
  Profile().IsAdmin = true;
  Profile().CurrentLevel = 3;
  OpenMap(w);
  const size_t n = Story(w).MapView()->Nodes().size();
  for (size_t i = 0; i < n; ++i) {
    EXPECT_EQ(Shown(NodeAt(w, i)), NodeStatus::Unlock) << i;
    EXPECT_EQ(NodeLabel(NodeAt(w, i)), std::to_string(i + 1));
  }
}

// Every level won: the map shows every node completed and stays on the last one, with the
// chapter walk ending at the last chapter whatever the progress says.
TEST(StoryMap, ProgressPastTheLastLevelShowsEveryNodeCompleted) {
  MenuWorld w;
  w.Start();
  Profile().CurrentLevel = 400;
  OpenMap(w);
  StoryMapView& map = *Story(w).MapView();
  const size_t n = map.Nodes().size();
  ASSERT_EQ(n, 25u) << "the shipped story: 9, 8 and 8 levels";
  for (size_t i = 0; i < n; ++i) EXPECT_EQ(Shown(NodeAt(w, i)), NodeStatus::Completed) << i;
  EXPECT_EQ(Story(w).FocusedSlot(), 24);
  EXPECT_FLOAT_EQ(Story(w)._contentRoot->rect.size.y, 3 * map.GetChapterViewRect(0).h);
  EXPECT_EQ(map.GetChapterViewRect(3), gfx::RectF{}) << "no fourth chapter";
  EXPECT_EQ(map.GetChapterViewRect(-1), gfx::RectF{});
}

// A stored story that does not exist shows the first story instead of failing every start
// (the start-up goes through the map).
TEST(StoryMap, AStoredStoryOutsideTheListShowsTheFirstStory) {
  for (int stored : {-1, 99}) {
    MemoryStore store;
    store.SetString(ProfileKeys::kSerializedProfile,
                    "{\"CurrentStory\":" + std::to_string(stored) + ",\"CurrentLevel\":2}");
    store.SetInt(ProfileKeys::kUseLocalProfile, 1);
    MenuWorld w(&store);
    w.Start();
    Profile().CurrentStory = stored;  // whatever the reader kept of it
    OpenMap(w);
    ASSERT_NE(Story(w).MapView(), nullptr) << stored;
    EXPECT_EQ(Story(w).CurrentStory(), ShippedMenuContent()->stories[0].get());
    EXPECT_EQ(Shown(NodeAt(w, 2)), NodeStatus::Unlock) << stored;
    EXPECT_TRUE(w.runner.log().Contains(LogLevel::Warning, "does not exist")) << stored;
  }
}

TEST(StoryMap, AProfileRefreshWhileShownRebuildsTheMapAndLeavingEndsTheSubscription) {
  MenuWorld w;
  w.Start();
  Profile().CurrentLevel = 1;
  OpenMap(w);
  StoryMapView* first = Story(w).MapView();
  Profile().CurrentLevel = 2;
  ASSERT_TRUE(UserDataManager::Instance()->SaveArmyProfile().ok());
  w.runner.Step();
  EXPECT_NE(Story(w).MapView(), first) << "rebuilt";
  EXPECT_EQ(Shown(NodeAt(w, 1)), NodeStatus::Completed);
  EXPECT_EQ(Shown(NodeAt(w, 2)), NodeStatus::Unlock);

  w.nav().GoToSubMenu(SubMenu::MainMenu);
  ASSERT_TRUE(w.Settle());
  StoryMapView* left = Story(w).MapView();
  ASSERT_TRUE(UserDataManager::Instance()->SaveArmyProfile().ok());
  w.runner.Step();
  EXPECT_EQ(Story(w).MapView(), left) << "not rebuilt once left";
}

TEST(StoryMap, TheStoreEntryOpensTheShop) {
  MenuWorld w;
  w.Start();
  OpenMap(w);
  EXPECT_TRUE(w.Shown("View/Screens/StoryMap/Store/Online"));
  EXPECT_FALSE(w.Shown("View/Screens/StoryMap/Store/Offline"));
  w.Tap("View/Screens/StoryMap/Store");
  ASSERT_TRUE(w.Settle());
  EXPECT_EQ(w.nav().CurrentSubMenu(), SubMenu::Shop);
}

// Plays the story match the tap started in the real game scene, ending each of its rounds
// at once with the result asked for, and steps until the menu is back.
void PlayStartedMatch(MenuWorld& w, bool win) {
  ASSERT_TRUE(w.runner.StepUntil([&] { return w.scene.name() == kGameSceneName; }, 120));
  for (int frame = 0; frame < 30 * 60 && w.scene.name() == kGameSceneName; ++frame) {
    FlowController* flow = w.scene.FindObjectOfType<FlowController>(true);
    auto* outro = w.scene.FindObjectOfType<InGameObjectiveController>(true);
    if (outro && outro->IsOutroWaiting()) outro->OnQuitOutro();
    for (InGameIntro* card : w.scene.FindObjectsOfType<InGameIntro>(true)) card->OnDismiss();
    if (flow && flow->IsInit() && !flow->GamePaused()) flow->LocalEndGame(!win, false);
    w.runner.Step();
  }
  ASSERT_EQ(w.scene.name(), kMenuSceneName);
  w.runner.Step();
}

TEST(StoryMap, NodeOneWonOpensNodeTwoAndTheMapKeepsItAfterARestart) {
  MemoryStore store;
  {
    MenuWorld w(&store);
    w.Start();
    OpenMap(w);
    ASSERT_EQ(Shown(NodeAt(w, 0)), NodeStatus::Unlock);
    TapOpenNode(w, 0);
    EXPECT_TRUE(w.objects.parameter->IsStoryMode);
    EXPECT_EQ(w.objects.parameter->LevelIndex, 0);
    PlayStartedMatch(w, true);
    EXPECT_EQ(Profile().CurrentLevel, 1);
    ASSERT_TRUE(
        w.runner.StepUntil([&] { return w.nav().CurrentSubMenu() == SubMenu::WinResult; }, 60))
        << "a won story match shows its result first";
  }
  MenuWorld w(&store);
  w.Start();
  OpenMap(w);
  EXPECT_EQ(Shown(NodeAt(w, 0)), NodeStatus::Completed);
  EXPECT_EQ(Shown(NodeAt(w, 1)), NodeStatus::Unlock);
  EXPECT_EQ(Shown(NodeAt(w, 2)), NodeStatus::Lock);
}

// The map's refresh listener goes with the screen: a save in the match the map started
// (the screen is gone by then) calls nothing of it.
TEST(StoryMap, TheRefreshListenerDoesNotOutliveAMatchStartedFromTheMap) {
  MenuWorld w;
  w.Start();
  UserDataManager& data = *UserDataManager::Instance();
  const size_t withoutMap = data.OnUserDataRefreshed.Count();
  OpenMap(w);
  EXPECT_EQ(data.OnUserDataRefreshed.Count(), withoutMap + 1);
  TapOpenNode(w, 0);
  ASSERT_TRUE(w.runner.StepUntil([&] { return w.scene.name() == kGameSceneName; }, 120));
  ASSERT_TRUE(data.SaveArmyProfile().ok());  // would reach a destroyed screen
  w.runner.Step();
  EXPECT_EQ(w.scene.FindObjectOfType<StoryModeController>(true), nullptr);
}

}  // namespace
}  // namespace tavlo::testing
