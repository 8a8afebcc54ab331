// Golden images of the board reading itself, in the real game scene: the selected piece
// with its markers and timing x-ray, both sides' last orders traced, the left-handed
// layout, and the cooldown told by shape.
#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/frame_presenter.h"
#include "match/pieces/skill_controller.h"
#include "match/sides/player.h"
#include "match/view/view_settings.h"
#include "scenes/match_world.h"
#include "support/fake_text_engine.h"
#include "support/golden.h"

namespace tavlo::testing {
namespace {

using P = PieceType;

std::shared_ptr<Content> ShotContent() {
  auto content = MakeTestContent();
  AddLevel(*content, "shots", GameObjective::TakeKing,
           {{P::Tower, 0, 0, true},
            {P::Knight, 1, 0, true},
            {P::Bishop, 2, 0, true},
            {P::King, 4, 0, true},
            {P::Queen, 3, 1, true},
            {P::Pawn, 0, 1, true},
            {P::Pawn, 1, 1, true},
            {P::Pawn, 5, 1, true},
            {P::Pawn, 6, 1, true},
            {P::King, 4, 7, false},
            {P::Tower, 7, 4, false},
            {P::Knight, 5, 5, false},
            {P::Pawn, 1, 6, false},
            {P::Pawn, 6, 6, false}});
  // Relies on AddLevel having just appended "shots", so the last level is the one to adjust.
  LevelData& level = *content->levels.back();
  // Only black's entries change here; the white pieces keep the speed the test content gave them.
  for (PieceParameterData& p : level.Parameters)
    if (!p.IsWhite) p.Speed = 500.0f;
  return content;
}

class BoardShots : public ::testing::Test {
 protected:
  // Options run before the first step towards play, so a setting they store is already there when
  // the match starts. A failed assertion in here leaves only Open, not the test that called it.
  void Open(const std::function<void(MatchWorld&)>& options = {}) {
    world = std::make_unique<MatchWorld>(ShotContent(), "shots");
    if (options) options(*world);
    world->scene.SetService<text::TextEngine>(&text);
    presenter = std::make_unique<platform::FramePresenter>(world->scene);
    presenter->screen().width = 360;
    presenter->screen().height = 640;
    ASSERT_TRUE(world->StepUntilPlaying());
    // Set once play has started, when the pieces can be looked up: the three white ones get 300
    // and the black tower 250, replacing the 500 from the level. An id with no piece is skipped.
    for (const char* id : {"Queen0white", "Pawn0white", "Pawn1white", "Tower0black"})
      if (PieceBase* p = world->Piece(id)) p->SetStats(p->IsWhite() ? 300.0f : 250.0f, 2.0f);
  }
  void TearDown() override {
    // The presenter was built on the world's scene, so it goes first. The scene also holds a raw
    // pointer to the fixture's text engine, which is cleared before the world is destroyed. The
    // world is null if Open never created it.
    presenter.reset();
    if (world) world->scene.SetService<text::TextEngine>(nullptr);
    world.reset();
  }
  // The result refers to the presenter's own frame, so compare it before the next Shot or
  // TearDown.
  const gfx::ImageRGBA& Shot() {
    presenter->Invalidate();
    presenter->Draw();
    return presenter->frame();
  }
  void Select(const char* id) {
    PieceBase* p = world->Piece(id);
    ASSERT_NE(p, nullptr);
    // Raises the piece's selection event directly instead of tapping the board, then steps twice
    // so the views can react before the shot.
    p->OnSelectPiece.Invoke(p);
    world->runner.Step(2);
  }

  FakeTextEngine text;
  std::unique_ptr<MatchWorld> world;
  std::unique_ptr<platform::FramePresenter> presenter;
};

TEST_F(BoardShots, TheSelectedQueenWithItsMarkersAndTimingXray) {
  Open();
  Select("Queen0white");
  EXPECT_TRUE(MatchesGolden(Shot(), "scenes/golden/board_selected_xray.png"));
}

TEST_F(BoardShots, BothSidesLastOrdersTracedWhileTheyTravel) {
  Open();
  world->Order("Pawn0white", 0, 3);
  world->Order("Tower0black", 7, 1);
  // The step count is part of the picture: both pieces must still be under way, the pawn from row
  // 1 to 3 and the tower from row 4 to 1.
  world->runner.Step(8);
  EXPECT_TRUE(MatchesGolden(Shot(), "scenes/golden/board_last_moves.png"));
}

TEST_F(BoardShots, TheLeftHandedLayout) {
  Open([](MatchWorld& w) { ASSERT_TRUE(w.store.SetInt(view_settings::kLeftHanded, 1).ok()); });
  // SkillController is handed this item's address, and the world outlives the test body until
  // TearDown; static storage keeps the item alive for that long.
  static Item crown;
  crown.Id = "frost";
  crown.InGameIcon = "icon_crown_frost";
  crown.Skill = Skill::ForceCooldown;
  crown.TargetSelection = TargetSelection::OnePiece;
  crown.TargetFaction = TargetFaction::Ennemy;
  crown.Cooldown = 8;
  SkillController::Instance()->SetPlayer(world->flow().LocalPlayer(), &crown);
  world->runner.Step(2);
  EXPECT_TRUE(MatchesGolden(Shot(), "scenes/golden/board_left_handed.png"));
}

TEST_F(BoardShots, TheCooldownToldByShape) {
  Open([](MatchWorld& w) { ASSERT_TRUE(w.store.SetInt(view_settings::kShapeCooldown, 1).ok()); });
  world->Order("Pawn1white", 1, 3);
  world->runner.Step(25);  // arrived, a third of its rest gone; the others stand ready
  EXPECT_TRUE(MatchesGolden(Shot(), "scenes/golden/board_shape_cooldown.png"));
}

}  // namespace
}  // namespace tavlo::testing
