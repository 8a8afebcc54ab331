// The two-player entry of the menus on the real scene: the mode ring leads to the screen
// of boards, black's crown and pieces are picked from what the profile owns, and the
// match starts with two players and those choices, leaving the profile's story and xp as
// they were.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/localize.h"
#include "engine/core/node.h"
#include "engine/ui/text.h"
#include "match/flow/flow_controller.h"
#include "match/flow/game_parameter.h"
#include "match/flow/in_game_intro.h"
#include "match/flow/in_game_objective_controller.h"
#include "match/flow/tavlo_photon_manager.h"
#include "match/pieces/skill_controller.h"
#include "match/record/match_recorder.h"
#include "menus/main_menu_selector.h"
#include "profile/user_data_manager.h"
#include "profile/user_profile.h"
#include "scenes/face_to_face.h"
#include "scenes/menu/two_player_choices.h"
#include "scenes/menu_world.h"

namespace tavlo::testing {
namespace {

constexpr const char* kScreen = "View/Screens/TwoPlayers";

class MenuTwoPlayers : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      MenuWorld first(&store);
      first.Start();  // the first start's guidance is over
      UserProfile* p = UserDataManager::Instance()->Profile();
      ASSERT_NE(p, nullptr);
      p->Inventory.push_back("crown_swift");
      p->Inventory.push_back("set_embertide");
      p->xp = 120;
      p->CurrentLevel = 2;
      ASSERT_TRUE(UserDataManager::Instance()->SaveArmyProfile().ok());
    }
    w.Start();
  }
  TwoPlayerChoices& Choices() const { return *w.At(kScreen)->GetComponent<TwoPlayerChoices>(); }
  std::string Shown(const char* row) const {
    return w.At(std::string(kScreen) + "/Black/" + row + "/Value")->GetComponent<ui::Text>()->text;
  }
  // Taps the row's arrow until `id` is chosen; false if it never comes round.
  bool ChooseBy(const char* row, const std::string& id,
                const std::string& (TwoPlayerChoices::*chosen)() const) {
    for (int i = 0; i < 10 && (Choices().*chosen)() != id; ++i) {
      w.Tap(std::string(kScreen) + "/Black/" + row + "/Next");
      w.runner.Step();
    }
    return (Choices().*chosen)() == id;
  }

  // Steps past the cards into play, then white wins every round and the menus come back.
  void PlayUntilWhiteWins() {
    auto* objectives = w.scene.FindObjectOfType<InGameObjectiveController>(true);
    ASSERT_NE(objectives, nullptr);
    ASSERT_TRUE(w.runner.StepUntil(
        [&] {
          if (InGameIntro* card = objectives->CurrentCard()) card->OnDismiss();
          FlowController* flow = FlowController::Instance();
          if (flow && !flow->GamePaused()) flow->LocalEndGame(false, false);
          return objectives->IsOutroWaiting();
        },
        30 * 60));
    objectives->OnQuitOutro();
    ASSERT_TRUE(w.runner.StepUntil(
        [&] {
          return w.scene.name() == "scn_menu" && MenuFlowController::Instance() &&
                 w.nav().CurrentSubMenu() != SubMenu::AppStart && !w.nav().IsTransitionning();
        },
        30 * 10));
  }

  MemoryStore store;
  MenuWorld w{&store};
};

TEST_F(MenuTwoPlayers, TheRingLeadsToTheBoardsAndTheMatchStartsWithBlacksChoices) {
  // The entry is the last of the ring: one step back from the first.
  MainMenuSelector* ring = w.nav()._mainMenuSelector.Get();
  ring->OnClickPrevious();
  ASSERT_TRUE(w.runner.StepUntil([&] { return !ring->IsTurning(); }, 60));
  w.TapNode(*ring->_items[static_cast<size_t>(ring->ItemIndex())].Get());
  ASSERT_TRUE(w.Settle());
  ASSERT_EQ(w.nav().CurrentSubMenu(), SubMenu::TwoPlayers);
  EXPECT_TRUE(w.Shown(kScreen));

  // Only what the profile owns is offered, after none and the level's own pieces.
  const auto& crowns = Choices().Options(TwoPlayerChoices::Kind::Crown);
  const auto& sets = Choices().Options(TwoPlayerChoices::Kind::Skins);
  ASSERT_FALSE(crowns.empty());
  EXPECT_EQ(crowns.front(), "");
  EXPECT_EQ(sets.front(), "");
  auto offered = [](const std::vector<std::string>& v, const char* id) {
    return std::find(v.begin(), v.end(), id) != v.end();
  };
  EXPECT_TRUE(offered(crowns, "crown_swift"));
  EXPECT_FALSE(offered(crowns, "crown_frost"));  // not bought
  EXPECT_TRUE(offered(sets, "set_embertide"));
  EXPECT_FALSE(offered(sets, "set_grove"));
  EXPECT_EQ(Shown("Crown"), Localize("txt_twoplayers_no_crown"));
  ASSERT_TRUE(ChooseBy("Crown", "crown_swift", &TwoPlayerChoices::Crown));
  ASSERT_TRUE(ChooseBy("Skins", "set_embertide", &TwoPlayerChoices::SkinSet));
  EXPECT_EQ(Shown("Crown"), Localize("txt_crown_swift_name"));
  EXPECT_EQ(Shown("Skins"), Localize("txt_skinset_embertide_name"));

  // One button per board two can play: the training level, then the first chapter's.
  std::vector<Node*> boards;
  for (const auto& child : w.At(kScreen)->children())
    if (child->name == "Level") boards.push_back(child.get());
  const std::vector<const LevelData*> levels = TwoPlayerLevels(*ShippedMenuContent());
  ASSERT_EQ(boards.size(), levels.size());
  ASSERT_GE(boards.size(), 2u);
  w.TapNode(*boards[1]);
  ASSERT_TRUE(w.runner.StepUntil(
      [&] { return w.scene.name() == "scn_game" && FlowController::Instance(); }, 60));

  // Play has begun once black's crown is worn.
  ASSERT_TRUE(w.runner.StepUntil(
      [&] {
        auto* objectives = w.scene.FindObjectOfType<InGameObjectiveController>(true);
        if (InGameIntro* card = objectives ? objectives->CurrentCard() : nullptr) card->OnDismiss();
        return !FlowController::Instance()->GamePaused();
      },
      30 * 30));
  GameParameter* param = w.objects.parameter;
  EXPECT_TRUE(param->TwoPlayers);
  EXPECT_EQ(param->LevelData, levels[1]);
  EXPECT_TRUE(FlowController::Instance()->TwoPlayers());
  SkillController* black = SkillController::For(w.scene, false);
  ASSERT_NE(black, nullptr);
  ASSERT_NE(black->CurrentItem(), nullptr);
  EXPECT_EQ(black->CurrentItem()->Id, "crown_swift");
  auto* recorder = w.scene.FindObjectOfType<MatchRecorder>(true);
  ASSERT_NE(recorder, nullptr);
  EXPECT_TRUE(recorder->Record().twoPlayers);
  EXPECT_EQ(recorder->Record().level, levels[1]->Name);
  EXPECT_EQ(recorder->Record().blackCrown, "crown_swift");
  EXPECT_EQ(recorder->Record().blackSkinSet, "set_embertide");

  // White wins it; the menus come back and the story and xp are as they were.
  PlayUntilWhiteWins();
  w.runner.Step(30);
  const UserProfile* after = UserDataManager::Instance()->Profile();
  EXPECT_EQ(after->xp, 120);
  EXPECT_EQ(after->CurrentLevel, 2);
}

}  // namespace
}  // namespace tavlo::testing
