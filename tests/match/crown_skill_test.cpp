// The skill button of each crown kind: targets, cooldown on the match clock, passives.
#include <gtest/gtest.h>

#include "input_world.h"

namespace tavlo::testing {
namespace {

using P = PieceType;

Item Crown(Skill skill, TargetSelection sel, TargetFaction faction, float cooldown = 5.0f) {
  Item i;
  i.Id = "crown";
  i.Skill = skill;
  i.TargetSelection = sel;
  i.TargetFaction = faction;
  i.Cooldown = cooldown;
  return i;
}

TEST(CrownSkill, CancelCooldownOnOneAllyTakesATappedWhitePieceAndThenCoolsDown) {
  InputWorld w;
  Item crown = Crown(Skill::CancelCooldown, TargetSelection::OnePiece, TargetFaction::Ally);
  w.skill->SetPlayer(w.white, &crown);
  PieceBase* tower = w.AddPiece(P::Tower, true, 0, 0);
  PieceBase* enemy = w.AddPiece(P::Tower, false, 7, 7);
  w.Settle();
  tower->CmdStartCooldown();
  enemy->CmdStartCooldown();
  ASSERT_TRUE(w.skill->Interactable());
  w.skill->OnClick();
  EXPECT_TRUE(w.white->selectionMode);
  EXPECT_FALSE(w.black->selectionMode);
  w.TapCell(0, 0);
  EXPECT_FALSE(tower->IsCoolingDown());
  EXPECT_FALSE(tower->IsSelected());  // the tap chose the target, it did not select
  EXPECT_FALSE(w.white->selectionMode);
  EXPECT_TRUE(enemy->IsCoolingDown());
  EXPECT_TRUE(w.runner.log().Contains(LogLevel::Info, "Activate skill on : Tower0white"));
  EXPECT_FALSE(w.skill->Interactable());
  // Presses while cooling do nothing; the cooldown runs on the match clock only.
  w.skill->OnClick();
  EXPECT_FALSE(w.white->selectionMode);
  w.clock->timeScale = 0;
  w.runner.StepSeconds(10);
  EXPECT_TRUE(w.skill->IsCoolingDown());
  w.clock->timeScale = 1;
  w.runner.StepSeconds(2.5);
  EXPECT_NEAR(w.skill->CooldownFill(), 0.5f, 0.02f);
  w.runner.StepSeconds(2.6);
  EXPECT_TRUE(w.skill->Interactable());
  EXPECT_EQ(w.skill->CooldownFill(), 0.0f);
}

TEST(CrownSkill, ForceCooldownOnEachEnemyRestartsEveryBlackPiece) {
  InputWorld w;
  Item crown = Crown(Skill::ForceCooldown, TargetSelection::EachPiece, TargetFaction::Ennemy);
  w.skill->SetPlayer(w.white, &crown);
  PieceBase* mine = w.AddPiece(P::Tower, true, 0, 0);
  PieceBase* a = w.AddPiece(P::Tower, false, 7, 7);
  PieceBase* b = w.AddPiece(P::Knight, false, 6, 7);
  w.Settle();
  a->SetStats(300, 3);
  w.skill->OnClick();
  EXPECT_EQ(a->CooldownTimer(), 3.0f);
  EXPECT_EQ(b->CooldownTimer(), b->Cooldown());
  EXPECT_FALSE(mine->IsCoolingDown());
  EXPECT_TRUE(w.skill->IsCoolingDown());
}

TEST(CrownSkill, AnEnemyTargetChoiceMakesBlackPiecesTappableUntilOneIsChosen) {
  InputWorld w;
  Item crown = Crown(Skill::ForceCooldown, TargetSelection::OnePiece, TargetFaction::Ennemy);
  w.skill->SetPlayer(w.white, &crown);
  PieceBase* enemy = w.AddPiece(P::Tower, false, 7, 7);
  w.Settle();
  w.skill->OnClick();
  ASSERT_TRUE(w.black->selectionMode);
  enemy->ActivatePiece(false);  // as the side does on entering the choice
  w.TapCell(7, 7);
  EXPECT_TRUE(enemy->IsCoolingDown());
  EXPECT_FALSE(w.black->selectionMode);
  // A target tap while the button cools down is ignored.
  enemy->CancelCooldown();
  w.skill->PieceSelected(enemy);
  EXPECT_FALSE(enemy->IsCoolingDown());
}

TEST(CrownSkill, PassiveCrownsAndNoCrownLeaveTheButtonDisabled) {
  for (bool none : {false, true}) {
    InputWorld w;
    Item crown = Crown(Skill::Commander, TargetSelection::Passive, TargetFaction::All);
    crown.Value = 0.5f;
    w.skill->SetPlayer(w.white, none ? nullptr : &crown);
    PieceBase* tower = w.PlacePiece(P::Tower, true, 0, 0);
    w.runner.StepSeconds(6);
    EXPECT_FALSE(w.skill->Interactable());
    w.skill->OnClick();
    EXPECT_FALSE(w.skill->IsCoolingDown());
    EXPECT_EQ(w.skill->CurrentSkill(), none ? Skill::None : Skill::Commander);
    // The Commander allowance: strictly below the fraction of the cooldown.
    tower->SetStats(300, 4);
    tower->CmdStartCooldown();
    // Half-second frames count the 4 s cooldown down exactly: at 2 s left the piece is
    // at the fraction, not below it.
    Runner halves(w.scene, 0.5);
    halves.Step(4);
    ASSERT_EQ(tower->CooldownTimer(), 2.0f);
    EXPECT_FALSE(w.skill->EvaluateCommanderSkill(*tower));
    w.runner.Step();
    ASSERT_LT(tower->CooldownTimer(), 2.0f);
    EXPECT_EQ(w.skill->EvaluateCommanderSkill(*tower), !none);
  }
}

}  // namespace
}  // namespace tavlo::testing
