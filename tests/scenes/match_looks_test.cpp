// What the match screen shows, read from the real game scene: every control carries a
// label or a drawn icon, pieces look like what they are now, the quit button asks first.
#include <gtest/gtest.h>

#include <functional>

#include "content/art/piece_art.h"
#include "content/string_database.h"
#include "content/text_asset.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/picture.h"
#include "engine/ui/text.h"
#include "match/flow/view_slots.h"
#include "match/pieces/skill_controller.h"
#include "match/rules/board.h"
#include "match/rules/board_cell.h"
#include "match/sides/player.h"
#include "scenes/match_world.h"
#include "scenes/quit_confirm.h"

namespace tavlo::testing {
namespace {

using P = PieceType;

std::shared_ptr<Content> LooksContent() {
  auto content = MakeTestContent();
  AddLevel(*content, "looks", GameObjective::TakeKing,
           {{P::King, 4, 0, true},
            {P::Pawn, 0, 6, true},
            {P::Pawn, 2, 1, true},
            {P::King, 4, 7, false},
            {P::Knight, 6, 5, false}});
  return content;
}

// Something the player can read on the node or under it: a text that is not a bare key,
// a drawn shape, or a piece.
bool ShowsSomething(Node& n) {
  for (auto& c : n.components()) {
    if (auto* t = dynamic_cast<TextSlot*>(c.get()))  // what a hidden label will show
      if (!t->text.empty() && t->text.rfind("txt_", 0) != 0) return true;
    if (auto* t = dynamic_cast<ui::Text*>(c.get()))
      if (!t->text.empty() && t->text.rfind("txt_", 0) != 0) return true;
    if (auto* p = dynamic_cast<ui::Picture*>(c.get()))
      if (p->shape && p->color.a > 0.0f) return true;
    if (dynamic_cast<art::PieceGraphic*>(c.get())) return true;
  }
  for (auto& child : n.children())
    if (ShowsSomething(*child)) return true;
  return false;
}

Vec2 CentreOf(MatchWorld& w, const char* name) {
  const ui::Canvas* ui = w.scene.FindNode("MainCanvas")->GetComponent<ui::Canvas>();
  return ui->NodeToScreen(*w.scene.FindNode(name)).Apply({0, 0});
}

// The shipped text table, so labels read as the player reads them.
class ShippedTexts {
 public:
  ShippedTexts() {
    auto table = ReadTextAsset(std::string(TAVLO_SOURCE_DIR) + "/assets/text/strings.tsv");
    EXPECT_TRUE(table.ok());
    Scene::BuildBatch batch(scene_);
    auto& db = scene_.CreateNode("Texts")->AddComponent<StringDatabase>();
    if (table.ok()) db._stringsFile = table.value();
  }

 private:
  Scene scene_;
};

TEST(MatchLooks, EveryButtonOfTheMatchScreenShowsALabelOrAnIcon) {
  ShippedTexts texts;
  MatchWorld w(LooksContent(), "looks");
  ASSERT_TRUE(w.StepUntilPlaying());
  Item crown;
  crown.Id = "frost";
  crown.InGameIcon = "icon_crown_frost";
  crown.Skill = Skill::ForceCooldown;
  crown.TargetSelection = TargetSelection::OnePiece;
  crown.TargetFaction = TargetFaction::Ennemy;
  crown.Cooldown = 8;
  SkillController::Instance()->SetPlayer(w.flow().LocalPlayer(), &crown);
  w.runner.Step();
  int buttons = 0;
  for (ui::Button* b : w.scene.FindObjectsOfType<ui::Button>(true)) {
    SCOPED_TRACE(b->node().name);
    ++buttons;
    // Hidden ones are checked too: the outro's and the question's buttons wait unseen.
    EXPECT_TRUE(ShowsSomething(b->node()));
  }
  EXPECT_GE(buttons, 7);  // help, undo, skill, quit, leave, stay, retry, continue
}

TEST(MatchLooks, APawnOnTheLastRowIsDrawnAsAQueen) {
  MatchWorld w(LooksContent(), "looks");
  ASSERT_TRUE(w.StepUntilPlaying());
  PieceBase* pawn = w.Piece("Pawn0white");
  ASSERT_NE(pawn, nullptr);
  const auto* drawn = pawn->node().Find("Icon")->GetComponent<art::PieceGraphic>();
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->type, P::Pawn);
  w.Order("Pawn0white", 0, 7);
  ASSERT_TRUE(w.StepUntil([&] { return !pawn->IsMoving(); }, 3));
  w.runner.Step();
  EXPECT_EQ(pawn->Type(), P::Queen);
  EXPECT_EQ(drawn->type, P::Queen);
}

TEST(MatchLooks, QuitAsksFirstStayPlaysOnAndLeaveCountsAsALoss) {
  MatchWorld w(LooksContent(), "looks");
  ASSERT_TRUE(w.StepUntilPlaying());
  bool abandoned = false;
  w.flow().OnAbandon.Add(w.flow(), [&](double) { abandoned = true; });
  QuitConfirm* quit = w.scene.FindObjectOfType<QuitConfirm>();
  ASSERT_NE(quit, nullptr);
  Handle<Node> popup = quit->popup;  // leaving may end the scene
  ASSERT_NE(popup, nullptr);
  w.runner.Tap(CentreOf(w, "QuitButton"));
  w.runner.Step();
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_TRUE(w.flow().GamePaused());  // the match waits for the answer
  w.runner.Tap(CentreOf(w, "Stay"));
  w.runner.Step();
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_FALSE(w.flow().GamePaused());
  EXPECT_FALSE(abandoned);
  w.runner.Tap(CentreOf(w, "QuitButton"));
  w.runner.Step();
  w.runner.Tap(CentreOf(w, "Leave"));
  w.runner.Step();
  EXPECT_TRUE(abandoned);
  EXPECT_TRUE(!popup || !popup->activeSelf());
}

}  // namespace
}  // namespace tavlo::testing

namespace tavlo::testing {
namespace {

// A taken king's crown goes with it: the taker standing on the cell never seems to wear it.
TEST(MatchLooks, ATakenKingsCrownIsNotLeftOnItsCell) {
  auto content = MakeTestContent();
  AddLevel(*content, "regicide", GameObjective::TakeKing,
           {{PieceType::King, 4, 0, true},
            {PieceType::King, 4, 7, false},
            {PieceType::Knight, 5, 2, false}});
  MatchWorld w(content, "regicide");
  ASSERT_TRUE(w.StepUntilPlaying());
  Handle<PieceBase> king = w.Piece("King0white");
  ASSERT_TRUE(king);
  Handle<Node> crown = king->_crown;
  ASSERT_TRUE(crown);
  crown->SetActive(true);  // as when the side wears a crown
  w.Order("Knight0black", 4, 0);
  bool shownWhileTaken = false;
  for (int i = 0; i < 60; ++i) {
    w.runner.Step();
    if (king && king->IsDying() && crown && crown->activeInHierarchy()) shownWhileTaken = true;
  }
  EXPECT_TRUE(!king || king->IsDying());
  EXPECT_FALSE(shownWhileTaken);
}

}  // namespace
}  // namespace tavlo::testing
