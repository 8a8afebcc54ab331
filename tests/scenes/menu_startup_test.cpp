// The menu scene's start: a first start on a fresh data folder, the return from a match
// (won, lost, story or training, whichever of the navigator and the start-up is made
// first), and a match started from the menu by taps that comes back to it.
#include <gtest/gtest.h>

#include "content/localize.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "match/flow/flow_controller.h"
#include "match/flow/game_parameter.h"
#include "match/flow/in_game_objective_controller.h"
#include "match/flow/loading_base.h"
#include "match/flow/tavlo_photon_manager.h"
#include "menus/main_menu_selector.h"
#include "profile/profile_keys.h"
#include "profile/result_holder.h"
#include "profile/user_data_manager.h"
#include "scenes/menu_world.h"
#include "tutorial/tutorial_beginner.h"

namespace tavlo::testing {
namespace {

// No store is passed in, so the world begins without a saved profile. The checks up to the first
// Step read the state that Start() leaves behind, before any further frame runs.
TEST(MenuStartup, AFirstStartLogsInAsAGuestSavesAndGuidesToTraining) {
  MenuWorld w;
  w.Start();
  EXPECT_TRUE(w.runner.log().Contains("Start login Manager"));
  EXPECT_TRUE(w.runner.log().Contains("Go to : Login"));
  EXPECT_EQ(w.nav().CurrentSubMenu(), SubMenu::MainMenu);
  EXPECT_FALSE(w.Shown("View/Screens/Login"));
  EXPECT_FALSE(w.Shown("InputBlocker"));
  UserDataManager& data = *UserDataManager::Instance();
  EXPECT_TRUE(data.ProfileLoaded());
  // With position 0, rfind can match only at the very start of the string, so a result of 0 means
  // the name begins with "Guest"; "MyGuest" would give npos.
  EXPECT_EQ(data.Profile()->DisplayName.rfind("Guest", 0), 0u) << data.Profile()->DisplayName;
  EXPECT_TRUE(data.Profile()->Public.FirstTimeLoginSeen);
  EXPECT_TRUE(w.store.HasKey(ProfileKeys::kSerializedProfile));
  EXPECT_EQ(w.store.GetInt(ProfileKeys::kUseLocalProfile), 1);
  EXPECT_TRUE(w.Shown("View/Screens/MainMenu/FirstLoginArrow"));
  EXPECT_TRUE(w.nav()._mainMenuSelector->FirstLoginEnabled());
  // The per-frame check runs from now on and restores the saved profile once.
  w.runner.Step(3);
  EXPECT_TRUE(w.runner.log().Contains("restore"));
  EXPECT_TRUE(data.IsRestoring());

  // The guidance leads into training and does not come back.
  w.Tap("View/Screens/MainMenu/Ring");
  ASSERT_TRUE(w.Settle());
  EXPECT_EQ(w.nav().CurrentSubMenu(), SubMenu::Training);
  EXPECT_FALSE(w.nav()._mainMenuSelector->FirstLoginEnabled());
}

TEST(MenuStartup, AReturningPlayerOpensOnTheMainMenuWithoutGuidance) {
  // Declared outside the inner scope so that it outlives the first world. That world is destroyed
  // before the second is built, as when the application is closed and opened again, and the store
  // is what both are given.
  MemoryStore store;
  {
    MenuWorld first(&store);
    first.Start();
  }
  MenuWorld w(&store);
  w.Start();
  EXPECT_EQ(w.nav().CurrentSubMenu(), SubMenu::MainMenu);
  EXPECT_FALSE(w.Shown("View/Screens/MainMenu/FirstLoginArrow"));
}

// As shipped, the first login plays the beginner tutorial as the story's first level; a
// restart never brings it back, whether the tutorial was finished or left half-way.
TEST(MenuStartup, TheFirstLoginOpensTheTutorialOnceEvenIfLeftHalfWay) {
  for (bool finish : {true, false}) {
    SCOPED_TRACE(finish ? "tutorial finished" : "application closed during the tutorial");
    MemoryStore store;
    {
      // Default options send the first login straight into the tutorial level, whereas the worlds
      // of the two tests above stop on the main menu.
      MenuWorld first(&store, MenuSceneOptions{});
      first.scene.LoadSceneNow(kMenuSceneName);
      ASSERT_TRUE(first.runner.StepUntil([&] { return first.scene.name() == "scn_game"; }, 60));
      EXPECT_TRUE(first.runner.log().Contains("new step 1"));
      const GameParameter& param = *first.objects.parameter;
      ASSERT_NE(param.LevelData, nullptr);
      EXPECT_EQ(param.LevelData->objective, GameObjective::Tutorial);
      // Compares pointers, not contents: the match must be given the content's own record for the
      // first level of the first chapter of the first story.
      EXPECT_EQ(param.LevelData, ShippedMenuContent()->stories[0]->Chapters[0]->Levels[0]);
      EXPECT_TRUE(param.IsStoryMode);
      EXPECT_EQ(param.LevelIndex, 0);
      // The controller may not exist yet just after the scene change, so the null check has to
      // come before GamePaused().
      ASSERT_TRUE(first.runner.StepUntil(
          [] { return FlowController::Instance() && !FlowController::Instance()->GamePaused(); },
          900));
      auto* tutorial = first.scene.FindObjectOfType<TutorialBeginner>(true);
      ASSERT_NE(tutorial, nullptr);
      if (finish) {
        ASSERT_TRUE(first.runner.StepUntil([&] { return tutorial->Started(); }, 60));
        Node* skip = tutorial->_skipButton.Get();
        ASSERT_TRUE(skip && skip->activeInHierarchy());
        // The canvas that holds the button maps the node's space to the screen. Applying that
        // transform to the zero point gives the screen position of the button's own origin, which
        // is where the tap lands.
        first.runner.Tap(skip->GetComponentInParent<ui::Canvas>()->NodeToScreen(*skip).Apply({}));
        first.runner.Step();
        ASSERT_TRUE(tutorial->Completed());
        // The outro waits for the player to leave it.
        ASSERT_TRUE(first.runner.StepUntil(
            [&] {
              // The predicate acts as well as checks. It looks the controller up afresh at each
              // try because the object belongs to a scene that is about to be replaced, and a
              // pointer kept from an earlier frame could dangle.
              auto* objectives = first.scene.FindObjectOfType<InGameObjectiveController>(true);
              if (objectives && objectives->IsOutroWaiting()) objectives->OnQuitOutro();
              return first.scene.name() == "scn_menu";
            },
            900));
        first.runner.Step();
        first.Settle();
        EXPECT_EQ(first.nav().CurrentSubMenu(), SubMenu::WinResult) << "the win is presented";
      }
    }
    // When finish is false, the first world was destroyed in the middle of the match, with the
    // menu never reached. This start must still open on the menu.
    MenuWorld again(&store, MenuSceneOptions{});
    again.Start();
    EXPECT_EQ(again.scene.name(), "scn_menu");
    EXPECT_EQ(again.nav().CurrentSubMenu(), SubMenu::MainMenu);
    EXPECT_FALSE(again.runner.log().Contains("new step 1"));
    EXPECT_FALSE(again.Shown("View/Screens/MainMenu/FirstLoginArrow"));
    // In the half-way run this flag is still false and yet the tutorial did not open again, so
    // what keeps it from returning cannot be this flag alone.
    EXPECT_EQ(UserDataManager::Instance()->Profile()->Public.HasCompletedBeginnerTuto, finish);
  }
}

// One row of the table below: what the match leaves in the ResultHolder, and the screen the menu
// must then open on.
struct Return {
  const char* name;
  GameResultStatus status;
  bool story;
  // These gains decide where a won story level leads: 75 xp and 2 pawns open the result screen,
  // while 0 and 0 go straight back to the story map, as a loss does.
  int xp, pawns;
  SubMenu expected;
};

TEST(MenuStartup, AFinishedMatchReturnsToTheSameScreenInEitherStartOrder) {
  const Return cases[] = {
      {"won story level", GameResultStatus::Win, true, 75, 2, SubMenu::WinResult},
      {"won story level again", GameResultStatus::Win, true, 0, 0, SubMenu::StoryMode},
      {"lost story level", GameResultStatus::Lose, true, 0, 0, SubMenu::StoryMode},
      {"won training", GameResultStatus::Win, false, 0, 0, SubMenu::MainMenu},
      {"lost training", GameResultStatus::Lose, false, 0, 0, SubMenu::MainMenu},
  };
  // Two orders times five rows make ten runs. Each has its own store, so no run sees the profile
  // another one saved.
  for (bool startUpFirst : {false, true}) {
    for (const Return& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (startUpFirst ? ", start-up made first" : ""));
      MemoryStore store;
      {
        // Uses up the first login's guidance, so that the world under test opens as it does for a
        // returning player and the finished match alone decides the screen.
        MenuWorld first(&store);
        first.Start();
      }
      MenuSceneOptions options = MenuWorld::GuidedFirstLogin();
      // The single option that differs between the two passes; the expected screens are the same
      // for both.
      options.startUpFirst = startUpFirst;
      MenuWorld w(&store, options);
      w.Start();
      // Fills in the record as the finished match would. The capture by reference holds because c
      // refers to an element of cases, which outlives the call.
      w.ReturnFromMatch([&c](ResultHolder& result) {
        result.SaveResult(c.status == GameResultStatus::Win);
        result.IsStoryMode = c.story;
        result.SetXpDifference(c.xp);
        result.SetPawnDifference(c.pawns);
      });
      ResultHolder& result = *w.scene.FindObjectOfType<ResultHolder>(true);
      w.runner.Step(30);  // the per-frame check and anything late must not move it
      EXPECT_EQ(w.nav().CurrentSubMenu(), c.expected);
      EXPECT_FALSE(w.Shown("InputBlocker"));
      if (c.expected == SubMenu::WinResult) {
        EXPECT_EQ(result.XpDifference(), c.xp) << "kept for the result screen";
      } else {
        // This check has weight for the two story rows that end on the map, where the flag was set
        // to true above. For the training rows it was false from the start.
        EXPECT_FALSE(result.IsStoryMode) << "the record is reset once presented";
      }
    }
  }
}

TEST(MenuStartup, AMatchStartedByTapsComesBackToTheMenu) {
  MenuWorld w;
  w.Start();
  w.Tap("View/Screens/MainMenu/Ring");  // the training item is in front
  ASSERT_TRUE(w.Settle());
  ASSERT_EQ(w.nav().CurrentSubMenu(), SubMenu::Training);
  Node* level = w.At("View/Screens/Training/Level");
  ASSERT_NE(level, nullptr);
  // Two quick taps start one match.
  w.runner.PointerDown(w.ScreenPoint(*level));
  // The first press and its release are a frame apart, while the second tap follows without a step
  // between. Both taps are therefore delivered before the next frame can take the menu away.
  w.runner.Step();
  w.runner.PointerUp(w.ScreenPoint(*level));
  w.runner.PointerDown(w.ScreenPoint(*level));
  w.runner.PointerUp(w.ScreenPoint(*level));
  w.runner.Step();
  EXPECT_EQ(w.scene.name(), "scn_game");
  EXPECT_FALSE(w.runner.log().Contains("is already loading")) << "the second tap started nothing";
  GameParameter& param = *w.objects.parameter;
  EXPECT_EQ(param.LevelData, ShippedMenuContent()->trainingLevel);
  EXPECT_FALSE(param.IsStoryMode);
  EXPECT_EQ(param.LevelIndex, 0);
  ASSERT_TRUE(w.runner.StepUntil([] { return FlowController::Instance() != nullptr; }, 30));

  // The back key asks whether to leave; again it stays; then leaving is a tap away.
  ASSERT_TRUE(w.runner.StepUntil([] { return !FlowController::Instance()->GamePaused(); }, 900));
  w.PressBack();
  // Fetched once and used for the rest of the test, so the back key has to show and hide this same
  // node instead of making a new one each time.
  Node* question = w.scene.FindNode("MainCanvas")->Find("QuitPopup");
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(question->activeInHierarchy());
  w.PressBack();
  EXPECT_FALSE(question->activeInHierarchy());
  EXPECT_FALSE(FlowController::Instance()->GamePaused()) << "play goes on";
  // The second press closed the question, so a third is needed to have its Leave button on screen
  // for the tap.
  w.PressBack();
  w.TapNode(*question->Find("Panel/Leave"));
  ASSERT_TRUE(w.runner.StepUntil([&] { return w.scene.name() == "scn_menu"; }, 300));
  w.runner.Step();
  ASSERT_TRUE(w.Settle());
  EXPECT_EQ(w.nav().CurrentSubMenu(), SubMenu::MainMenu);
  // A returned menu must be free for the next start: neither busy with the last one nor still
  // covered by the loading screen.
  EXPECT_FALSE(w.nav().IsProcessing());
  EXPECT_FALSE(w.Shown("Loading"));
}

TEST(MenuStartup, TwoQuickStartsMakeOneMatchAndAStartWithoutALevelMakesNone) {
  MenuWorld w;
  w.Start();
  // A start refused for lack of a level must not leave the navigator processing, or the valid
  // start further down would be ignored too.
  w.nav().OnClickOfflineTraining(nullptr);
  EXPECT_FALSE(w.nav().IsProcessing());
  EXPECT_TRUE(w.runner.log().Contains(LogLevel::Error, "without a level"));
  w.nav().OnClickStoryNode(nullptr, 3);
  // Gives a wrongly accepted start two frames in which to change the scene, so that the check
  // below would notice it.
  w.runner.Step(2);
  EXPECT_EQ(w.scene.name(), "scn_menu") << "no match without a level";

  // The training level stands in for a story level here: the test needs a valid record and tells
  // the two starts apart by mode and index.
  const LevelData* level = ShippedMenuContent()->trainingLevel;
  w.nav().OnClickStoryNode(level, 4);
  w.nav().OnClickOfflineTraining(level);  // ignored: a start is under way
  // No frame has run since the clicks, so the message and the parameters are set within the click
  // itself. Had the second click got through, they would describe a training match, with
  // IsStoryMode false and LevelIndex 0, instead of story index 4.
  EXPECT_EQ(w.nav().Loading()->Message(), Localize("txt_loadinghumor2"));
  EXPECT_TRUE(w.objects.parameter->IsStoryMode);
  EXPECT_EQ(w.objects.parameter->LevelIndex, 4);
  w.runner.Step();
  EXPECT_EQ(w.scene.name(), "scn_game");
}

}  // namespace
}  // namespace tavlo::testing
