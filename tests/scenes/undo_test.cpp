// The once-per-visit undo: taking back a move or a capture, through the real scene.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/node.h"
#include "match/flow/advert_service.h"
#include "match/flow/in_game_objective_controller.h"
#include "match/flow/undo_script.h"
#include "match/rules/board.h"
#include "match/rules/board_cell.h"
#include "match/sides/piece_set.h"
#include "match/sides/player.h"
#include "scenes/match_world.h"

namespace tavlo::testing {
namespace {

using PT = PieceType;

std::shared_ptr<Content> UndoContent(int winCount = 1) {
  auto c = MakeTestContent();
  AddLevel(*c, "undo", GameObjective::TakeKing,
           {{PT::King, 4, 0, true},
            {PT::Queen, 4, 3, true},
            {PT::Pawn, 0, 3, true},
            {PT::Tower, 7, 0, true},
            {PT::King, 4, 7, false},
            {PT::Queen, 0, 4, false},
            {PT::Pawn, 7, 6, false}},
           winCount);
  return c;
}

std::string CellOf(PieceBase* p) {
  return p->node().parent()->name;
}
bool Shown(PieceBase* p) {
  return p && p->IsLive() && !p->IsDying();
}

// Play has begun and the undo has become ready (2 s after the countdown).
void StartAndArm(MatchWorld& w) {
  ASSERT_TRUE(w.StepUntilPlaying());
  w.runner.StepSeconds(2.1);
  ASSERT_TRUE(UndoScript::Instance()->initilaized);
}

TEST(Undo, TakesBackAMoveWithItsCooldownOnce) {
  MatchWorld w(UndoContent(), "undo");
  StartAndArm(w);
  UndoScript& undo = *UndoScript::Instance();
  PieceBase* queen = w.Piece("Queen0white");
  w.Order("Queen0white", 4, 5);
  EXPECT_TRUE(undo.undoBtn->activeSelf()) << "every move order shows the button";
  w.runner.StepSeconds(0.4);
  ASSERT_EQ(CellOf(queen), "Cell_4_5");
  ASSERT_TRUE(queen->IsCoolingDown());

  undo.UndoOnClick();
  EXPECT_TRUE(undo.IsUndoDone());
  EXPECT_FALSE(undo.undoBtn->activeSelf());
  w.runner.StepSeconds(0.4);
  EXPECT_EQ(CellOf(queen), "Cell_4_3");

  // Once per visit: a second undo changes nothing.
  w.runner.StepSeconds(1.5);
  w.Order("Queen0white", 4, 4);
  w.runner.StepSeconds(0.3);
  undo.UndoOnClick();
  w.runner.StepSeconds(0.5);
  EXPECT_EQ(CellOf(queen), "Cell_4_4");
  EXPECT_EQ(w.runner.log().Count(LogLevel::Error), 0);
}

TEST(Undo, BringsBackACapturedPieceEvenWhileItsDeathIsStillPlaying) {
  MatchWorld w(UndoContent(), "undo");
  StartAndArm(w);
  UndoScript& undo = *UndoScript::Instance();
  w.Order("Queen0black", 0, 3);
  PieceBase* pawn = w.Piece("Pawn0white");
  ASSERT_TRUE(w.StepUntil([&] { return pawn->IsDying(); }, 1.0));
  w.runner.Step(3);  // well within the half second of the death routine
  ASSERT_NE(undo.Record(), nullptr);
  ASSERT_TRUE(undo.Record()->isDead);

  undo.UndoOnClick();
  w.runner.StepSeconds(1.5);
  ASSERT_TRUE(Shown(pawn)) << "the death routine must not hide the piece brought back";
  EXPECT_EQ(CellOf(pawn), "Cell_0_3");
  EXPECT_EQ(w.scene.FindObjectOfType<Board>()->Cell(0, 3)->OccupyingPiece(), pawn);
  EXPECT_EQ(CellOf(w.Piece("Queen0black")), "Cell_0_4") << "the capturer goes back";
}

TEST(Undo, OnceUsedNoOtherHiddenPieceStaysListed) {
  MatchWorld w(UndoContent(), "undo");
  ASSERT_TRUE(w.StepUntilPlaying());
  // Taken before the undo was ready: this one can never come back.
  w.Order("Queen0black", 0, 3);
  w.runner.StepSeconds(1.0);
  ASSERT_FALSE(UndoScript::Instance()->initilaized);
  ASSERT_NE(w.Piece("Pawn0white"), nullptr) << "kept hidden while the undo is unused";
  w.runner.StepSeconds(1.5);
  w.Order("Queen0white", 4, 5);
  w.runner.StepSeconds(0.5);
  UndoScript::Instance()->UndoOnClick();
  ASSERT_TRUE(UndoScript::Instance()->IsUndoDone());
  w.runner.Step();
  EXPECT_EQ(w.Piece("Pawn0white"), nullptr);
  EXPECT_EQ(w.flow().LocalPlayer()->ActiveSet()->AllPieces().size(), 3u);
}

TEST(Undo, AnEarlierCaptureIsGoneForGoodOnceThePlayerMovesAgain) {
  MatchWorld w(UndoContent(), "undo");
  StartAndArm(w);
  w.Order("Queen0black", 0, 3);
  w.runner.StepSeconds(1.0);
  w.Order("Tower0white", 7, 2);
  w.runner.StepSeconds(0.5);
  EXPECT_EQ(w.Piece("Pawn0white"), nullptr);
  const auto& listed = w.flow().LocalPlayer()->ActiveSet()->AllPieces();
  EXPECT_EQ(listed.size(), 3u);
  // What can now be undone is the tower's move.
  UndoScript::Instance()->UndoOnClick();
  w.runner.StepSeconds(0.5);
  EXPECT_EQ(CellOf(w.Piece("Tower0white")), "Cell_7_0");
}

// A second capture by the computer replaces the record of its first: the piece taken
// first is removed for good. That is ordinary play, not an error.
TEST(Undo, ASecondComputerCaptureRemovesTheFirstTakenPieceWithoutAnError) {
  MatchWorld w(UndoContent(), "undo");
  StartAndArm(w);
  w.Order("Queen0black", 0, 3);
  PieceBase* blackQueen = w.Piece("Queen0black");
  ASSERT_TRUE(
      w.StepUntil([&] { return !blackQueen->IsCoolingDown() && !blackQueen->IsMoving(); }, 10.0));
  ASSERT_TRUE(UndoScript::Instance()->Record()->isDead);
  w.Order("Queen0black", 4, 3);
  ASSERT_TRUE(w.StepUntil([&] { return !Shown(w.Piece("Queen0white")); }, 3.0));
  w.runner.StepSeconds(0.6);
  EXPECT_EQ(w.Piece("Pawn0white"), nullptr);
  EXPECT_EQ(w.runner.log().Count(LogLevel::Error), 0);
}

TEST(Undo, IsNotSpentWhenThereIsNothingToTakeBack) {
  MatchWorld w(UndoContent(), "undo");
  StartAndArm(w);
  UndoScript& undo = *UndoScript::Instance();
  undo.UndoOnClick();  // no record yet
  EXPECT_FALSE(undo.IsUndoDone());
  undo.Reward();  // a second reward on the same (empty) record
  EXPECT_FALSE(undo.IsUndoDone());

  // The recorded piece is on its way somewhere else: nothing to take back either.
  w.Order("Queen0white", 4, 4);
  w.runner.StepSeconds(1.3);
  w.Order("Queen0white", 0, 4);  // captures the black queen on arrival
  w.runner.Step();
  ASSERT_TRUE(w.Piece("Queen0white")->IsMoving());
  undo.UndoOnClick();
  EXPECT_FALSE(undo.IsUndoDone());
  w.runner.StepSeconds(1.0);
  undo.UndoOnClick();
  EXPECT_TRUE(undo.IsUndoDone());
}

TEST(Undo, AnInterceptedPieceGoesBackToWhereItsMoveBegan) {
  MatchWorld w(UndoContent(), "undo");
  StartAndArm(w);
  PieceBase* tower = w.Piece("Tower0white");
  w.Order("Tower0white", 7, 7);  // the black pawn on (7,6) stops it there
  w.runner.StepSeconds(1.0);
  ASSERT_EQ(CellOf(tower), "Cell_7_6");
  UndoScript::Instance()->UndoOnClick();
  w.runner.StepSeconds(1.0);
  EXPECT_EQ(CellOf(tower), "Cell_7_0");
}

TEST(Undo, TheTutorialNeverShowsTheButton) {
  auto c = MakeTestContent();
  LevelData& l =
      AddLevel(*c, "tuto", GameObjective::Tutorial,
               {{PT::King, 4, 0, true}, {PT::Queen, 4, 3, true}, {PT::King, 4, 7, false}});
  l.Modifier = LevelModifier::Tutorial;
  MatchWorld w(c, "tuto");
  StartAndArm(w);
  w.Order("Queen0white", 4, 5);
  w.runner.StepSeconds(0.5);
  EXPECT_FALSE(UndoScript::Instance()->undoBtn->activeSelf());
  w.Order("Queen0white", 4, 7);  // captures end nothing in the tutorial
  w.runner.StepSeconds(1.5);
  EXPECT_FALSE(w.flow().GamePaused());
}

TEST(Undo, RoundSetUpTakesNoRecordAndShowsNoButton) {
  MatchWorld w(UndoContent(2), "undo");
  StartAndArm(w);
  UndoScript& undo = *UndoScript::Instance();
  w.Order("Queen0white", 4, 7);
  ASSERT_TRUE(w.StepUntil([&] { return w.flow().GamePaused(); }, 2.0));
  EXPECT_FALSE(undo.undoBtn->activeSelf());
  // Through the banner and the placement of round two.
  ASSERT_TRUE(
      w.StepUntil([&] { return w.flow().RoundCount() == 1 && w.Piece("King0black"); }, 3.0));
  w.runner.StepSeconds(2.0);
  ASSERT_TRUE(w.flow().GamePaused());
  EXPECT_FALSE(undo.undoBtn->activeSelf());
  ASSERT_NE(undo.Record(), nullptr);
  EXPECT_FALSE(undo.Record()->_pieceBase) << "placement moves are not play";
  ASSERT_TRUE(w.StepUntilPlaying());
  undo.UndoOnClick();
  EXPECT_FALSE(undo.IsUndoDone()) << "nothing of the last round can be taken back";
}

}  // namespace
}  // namespace tavlo::testing

namespace tavlo::testing {
namespace {

// Adverts that keep the reward until the test grants it, as a real video would.
class HeldAdverts : public AdvertService {
 public:
  std::function<void()> held;
  void ShowRewardedVideo(AdvertReason, std::function<void()> reward) override { held = reward; }
  void ShowInterstitial(AdvertReason) override {}
};

TEST(Undo, WaitsForTheAdvertsRewardWhichTheOfflineStandInGrantsAtOnce) {
  {
    MatchWorld w(UndoContent(), "undo");
    StartAndArm(w);
    w.Order("Queen0white", 4, 5);
    w.runner.StepSeconds(0.4);
    UndoScript::Instance()->UndoOnClick();
    EXPECT_TRUE(UndoScript::Instance()->IsUndoDone());
    EXPECT_TRUE(w.runner.log().Contains("advert for the undo: none offline"));
    // Other requests are only noted: no reward, and nothing waits on them.
    w.scene.FindObjectOfType<InGameObjectiveController>(true)->ShowDoubleXPAd();
    EXPECT_TRUE(w.runner.log().Contains("rewarded advert requested (double xp): none offline"));
    EXPECT_FALSE(w.runner.log().Contains("double xp reward granted"));
    w.flow().LocalEndGame(false, false);
    w.runner.StepSeconds(2.5);
    EXPECT_TRUE(w.runner.log().Contains("interstitial advert requested (after the match)"));
  }
  MatchWorld w(UndoContent(), "undo");
  StartAndArm(w);
  w.scene.Destroy(w.scene.FindNode("Adverts"));
  auto& adverts = w.scene.CreateNode("HeldAdverts")->AddComponent<HeldAdverts>();
  w.runner.Step();
  PieceBase* queen = w.Piece("Queen0white");
  w.Order("Queen0white", 4, 5);
  w.runner.StepSeconds(0.4);
  UndoScript::Instance()->UndoOnClick();
  w.runner.StepSeconds(0.4);
  EXPECT_FALSE(UndoScript::Instance()->IsUndoDone()) << "no reward yet";
  EXPECT_EQ(CellOf(queen), "Cell_4_5");
  ASSERT_TRUE(adverts.held);
  adverts.held();
  EXPECT_TRUE(UndoScript::Instance()->IsUndoDone());
  w.runner.StepSeconds(0.4);
  EXPECT_EQ(CellOf(queen), "Cell_4_3");
}

}  // namespace
}  // namespace tavlo::testing
