// Matches of several rounds and chains of boss stages: the score, what comes back
// between rounds, the later countdowns, and the retry from the outro.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "match/flow/countdown.h"
#include "match/flow/game_parameter.h"
#include "match/flow/in_game_objective_controller.h"
#include "match/flow/in_game_round_counter.h"
#include "match/record/match_event_log.h"
#include "match/record/match_recorder.h"
#include "match/flow/next_round_animation.h"
#include "match/sides/piece_set.h"
#include "match/sides/player.h"
#include "profile/result_holder.h"
#include "scenes/headless_match.h"
#include "scenes/match_world.h"

namespace tavlo::testing {
namespace {

using PT = PieceType;

// White: king (4,0), queen (4,3) facing the black king (4,7), pawn (0,3) under the
// black queen (0,4), which also sees the white king along the free diagonal.
std::vector<Placement> Army(int blackPawnX = 6, int blackPawnY = 6) {
  // The black pawn's cell is a parameter because column 4 decides the round: at (6,6) the white
  // queen's way from (4,3) to (4,7) is free, at (4,5) the pawn blocks it.
  return {{PT::King, 4, 0, true},   {PT::Queen, 4, 3, true},
          {PT::Pawn, 0, 3, true},   {PT::King, 4, 7, false},
          {PT::Queen, 0, 4, false}, {PT::Pawn, blackPawnX, blackPawnY, false}};
}

ResultHolder& Result(MatchWorld& w) {
  return *w.scene.FindObjectOfType<ResultHolder>(true);
}

// The white queen takes the black king; the round is over once the match pauses.
void WhiteWinsRound(MatchWorld& w) {
  // Waiting for play first lets a test call this straight after the previous round or stage.
  // ASSERT macros return from the function they stand in, so the helper has to return void.
  ASSERT_TRUE(w.StepUntilPlaying());
  w.Order("Queen0white", 4, 7);
  ASSERT_TRUE(w.StepUntil([&] { return w.flow().GamePaused(); }, 3.0));
}

void BlackWinsRound(MatchWorld& w) {
  ASSERT_TRUE(w.StepUntilPlaying());
  // Along the diagonal (1,3), (2,2), (3,1) to the king's cell. A test that moves the black queen
  // or fills one of these cells cannot use this helper in that round.
  w.Order("Queen0black", 4, 0);
  ASSERT_TRUE(w.StepUntil([&] { return w.flow().GamePaused(); }, 3.0));
}

// A null pointer counts as not shown, so a piece that is gone and one that is still dying give the
// same answer. Tests that need to tell them apart compare the pointer with nullptr.
bool Shown(PieceBase* p) {
  return p && p->IsLive() && !p->IsDying();
}

TEST(Rounds, ThreeRoundsToTwoWinsWithLostPiecesGivenBack) {
  auto c = MakeTestContent();
  // The last argument is the number of wins that ends the match, so this one can go to 2:1.
  AddLevel(*c, "bo3", GameObjective::TakeKing, Army(), 2);
  MatchWorld w(c, "bo3");
  ASSERT_TRUE(w.StepUntilPlaying());
  w.Order("Queen0black", 0, 3);  // takes the white pawn
  w.runner.StepSeconds(0.5);
  ASSERT_FALSE(Shown(w.Piece("Pawn0white")));
  WhiteWinsRound(w);
  EXPECT_EQ(w.flow().RoundCount(), 1);

  // The next round: pieces reset and placed again, a 5 s countdown.
  auto* countdown = w.scene.FindObjectOfType<Countdown>(true);
  // More than 4 s remaining marks the start of the new countdown, so the time taken next is close
  // enough to measure 5 s within 0.1.
  ASSERT_TRUE(w.StepUntil([&] { return countdown->Remaining() > 4.0f; }, 3.0));
  const double start = w.scene.time().time;
  ASSERT_TRUE(w.StepUntilPlaying());
  EXPECT_NEAR(w.scene.time().time - start, 5.0, 0.1);
  EXPECT_TRUE(Shown(w.Piece("Pawn0white"))) << "lost pieces come back";
  EXPECT_TRUE(Shown(w.Piece("King0black")));
  // This queen took the king in round one, so the flag is false only if the reset clears it.
  EXPECT_FALSE(w.Piece("Queen0white")->HasMovedOnce());

  BlackWinsRound(w);
  EXPECT_EQ(w.flow().WhiteWinCount(), 1);
  EXPECT_EQ(w.flow().BlackWinCount(), 1);
  EXPECT_EQ(Result(w).GetLastResult(), GameResultStatus::none) << "1:1 is not the end";
  // A king lost in the last round is back, seen and playing.
  ASSERT_TRUE(w.StepUntilPlaying());
  EXPECT_TRUE(Shown(w.Piece("King0white")));
  EXPECT_EQ(w.Piece("King0white")->node().parent()->name, "Cell_4_0");
  // The player keeps its own pointer to its king, which has to be the piece now found on the board
  // under that id.
  EXPECT_EQ(w.flow().LocalPlayer()->King(), w.Piece("King0white")) << "not last round's king";

  WhiteWinsRound(w);
  EXPECT_EQ(Result(w).GetLastResult(), GameResultStatus::Win);
  w.runner.StepSeconds(1.0);  // the banner, then the counters
  auto* objectives = w.scene.FindObjectOfType<InGameObjectiveController>(true);
  // Each icon's "on" flag adds 0 or 1, giving the number of lit icons in a row.
  auto lit = [](InGameRoundCounter* row) {
    int n = 0;
    for (auto& icon : row->Icons()) n += icon->node().GetComponent<Animator>()->GetBool("on");
    return n;
  };
  // There is one icon for each win needed, not for each round played: three rounds at 2:1 leave
  // two icons a side, two lit for the local player and one for the other.
  ASSERT_EQ(objectives->_pveLocal->Icons().size(), 2u);
  EXPECT_EQ(lit(objectives->_pveLocal.Get()), 2);
  EXPECT_EQ(lit(objectives->_pveRemote.Get()), 1);
}

TEST(Rounds, WithoutGiveBackLostPiecesStayLostButKingsReturn) {
  auto c = MakeTestContent();
  // The black pawn stands in the white queen's line, to be taken first.
  LevelData& l = AddLevel(*c, "noregen", GameObjective::TakeKing, Army(4, 5), 3);
  l.noRegenWhiteBetweenRound = true;
  l.noRegenBlackBetweenRound = true;
  MatchWorld w(c, "noregen");
  ASSERT_TRUE(w.StepUntilPlaying());
  w.Order("Queen0black", 0, 3);
  // This stops the white queen at (4,5), two cells short of the king. She has to be ready again
  // before WhiteWinsRound can send her on to (4,7).
  w.Order("Queen0white", 4, 5);
  w.runner.StepSeconds(1.5);  // both arrive and cool down
  ASSERT_FALSE(Shown(w.Piece("Pawn0white")));
  ASSERT_FALSE(Shown(w.Piece("Pawn0black")));
  WhiteWinsRound(w);
  ASSERT_TRUE(w.StepUntilPlaying());
  EXPECT_EQ(w.Piece("Pawn0white"), nullptr) << "a hidden dead white piece never outlives its round";
  EXPECT_TRUE(Shown(w.Piece("King0black"))) << "kings always come back";
  EXPECT_EQ(w.Piece("Pawn0black"), nullptr);
  EXPECT_TRUE(Shown(w.Piece("Queen0black")));
  Player* white = w.flow().LocalPlayer();
  // King and queen remain. The equal count of all pieces shows that the dead pawn has left the set
  // and is not merely skipped as dead.
  EXPECT_EQ(white->ActiveSet()->LivePieces().size(), 2u);
  EXPECT_EQ(white->ActiveSet()->AllPieces().size(), 2u);
}

// Stage one is won 1:0; stage two must be won 2 times.
std::shared_ptr<Content> Chain(bool secondStageGivesNothingBack = false) {
  // The levels point at each other inside the content, so the references from AddLevel must stay
  // valid while more levels are added, and the content must outlive its use. Both stages, the
  // first included, name boss_a as FirstRound, the level a retry goes back to.
  auto c = MakeTestContent();
  LevelData& a = AddLevel(*c, "boss_a", GameObjective::TakeKing, Army(), 1);
  LevelData& b = AddLevel(*c, "boss_b", GameObjective::TakeKing, Army(), 2);
  a.NextRound = &b;
  a.FirstRound = &a;
  b.FirstRound = &a;
  b.noRegenBlackBetweenRound = secondStageGivesNothingBack;
  return c;
}

TEST(Rounds, AWonStageHandsOverToTheNextWhoseOpponentStartsAnew) {
  MatchWorld w(Chain(true), "boss_a");
  auto* param = w.objects.parameter;
  WhiteWinsRound(w);
  EXPECT_EQ(Result(w).GetLastResult(), GameResultStatus::none) << "a won stage is not the end";
  ASSERT_TRUE(w.StepUntil([&] { return param->LevelData->Name == "boss_b"; }, 5.0));
  EXPECT_EQ(w.flow().WinCountToFinish(), 2);
  ASSERT_TRUE(w.StepUntilPlaying());
  EXPECT_EQ(w.flow().WhiteWinCount(), 0);
  // The old opponent is gone; the round count is above 0 and the new stage gives nothing
  // back, so its opponent starts with its king alone.
  EXPECT_TRUE(Shown(w.Piece("King0black")));
  EXPECT_EQ(w.Piece("Queen0black"), nullptr);
  EXPECT_TRUE(Shown(w.Piece("Pawn0white"))) << "the local side keeps its pieces";
  // The result is read without a step in between, so abandoning must set the loss within the call
  // itself.
  w.flow().AbandonGame();
  EXPECT_EQ(Result(w).GetLastResult(), GameResultStatus::Lose);
}

TEST(Rounds, AChainOfThreeStagesShowsThreeBannersTwoStageChangesAndOneOutro) {
  auto c = MakeTestContent();
  LevelData& a = AddLevel(*c, "s1", GameObjective::TakeKing, Army(), 1);
  LevelData& b = AddLevel(*c, "s2", GameObjective::TakeKing, Army(), 1);
  LevelData& d = AddLevel(*c, "s3", GameObjective::TakeKing, Army(), 1);
  a.NextRound = &b;
  b.NextRound = &d;
  a.FirstRound = b.FirstRound = d.FirstRound = &a;
  MatchWorld w(c, "s1");
  std::vector<std::string> stages;
  for (int i = 0; i < 3; ++i) {
    stages.push_back(w.objects.parameter->LevelData->Name);
    WhiteWinsRound(w);
    // The last stage has no NextRound, so the level name would not change again and the wait would
    // time out.
    if (i < 2) {
      ASSERT_TRUE(
          w.StepUntil([&] { return w.objects.parameter->LevelData->Name != stages.back(); }, 5.0));
    }
  }
  EXPECT_EQ(stages, (std::vector<std::string>{"s1", "s2", "s3"}));
  EXPECT_EQ(Result(w).GetLastResult(), GameResultStatus::Win);
  auto* objectives = w.scene.FindObjectOfType<InGameObjectiveController>(true);
  ASSERT_TRUE(w.StepUntil([&] { return objectives->IsOutroWaiting(); }, 5.0));
  // One banner for each round won, the last one included, although no stage follows it.
  EXPECT_EQ(w.scene.FindObjectOfType<NextRoundAnimation>(true)->PlayCount(), 3);
}

TEST(Rounds, RetryFromTheOutroGoesBackToTheFirstStageOnce) {
  MatchWorld w(Chain(), "boss_a");
  auto* param = w.objects.parameter;
  WhiteWinsRound(w);
  ASSERT_TRUE(w.StepUntil([&] { return param->LevelData->Name == "boss_b"; }, 5.0));
  // boss_b needs two wins, and the win on boss_a does not count towards it, so two black wins lose
  // the match at 0:2.
  BlackWinsRound(w);
  BlackWinsRound(w);
  ASSERT_EQ(Result(w).GetLastResult(), GameResultStatus::Lose);
  auto* objectives = w.scene.FindObjectOfType<InGameObjectiveController>(true);
  ASSERT_TRUE(w.StepUntil([&] { return objectives->IsOutroWaiting(); }, 5.0));

  w.flow().RetryGame();
  w.flow().RetryGame();  // a second tap while the first retry runs does nothing
  // No step runs between the retry and these checks: level, win count, round count, result and
  // experience must all be back when RetryGame returns.
  EXPECT_EQ(param->LevelData->Name, "boss_a");
  EXPECT_EQ(w.flow().WinCountToFinish(), 1) << "the count of the stage the retry goes back to";
  EXPECT_EQ(w.flow().RoundCount(), 0);
  EXPECT_EQ(Result(w).GetLastResult(), GameResultStatus::none);
  EXPECT_EQ(Result(w).XpDifference(), 0);
  EXPECT_TRUE(w.runner.log().Contains("use first level data : boss_a"));
  EXPECT_TRUE(w.runner.log().Contains("clean up : True"));

  ASSERT_TRUE(w.StepUntilPlaying());
  EXPECT_FALSE(w.InMenu());
  for (const char* id :
       {"King0white", "Queen0white", "Pawn0white", "King0black", "Queen0black", "Pawn0black"})
    EXPECT_TRUE(Shown(w.Piece(id))) << id << " is back and shown after the retry";
  // One win must again be enough to reach boss_b, which shows that the retried stage still leads
  // on along the chain.
  WhiteWinsRound(w);
  ASSERT_TRUE(w.StepUntil([&] { return param->LevelData->Name == "boss_b"; }, 5.0));
}

TEST(Rounds, ARetryAndAQuitAreRecordedAndPlayedBackTheSame) {
  auto content = Chain();
  MatchRecord record;
  std::vector<std::string> live;
  {
    MatchWorld w(content, "boss_a");
    auto* recorder = w.scene.FindObjectOfType<MatchRecorder>(true);
    recorder->SetSeed(7);
    WhiteWinsRound(w);
    ASSERT_TRUE(w.StepUntil([&] { return w.objects.parameter->LevelData->Name == "boss_b"; }, 5.0));
    BlackWinsRound(w);
    BlackWinsRound(w);
    auto* objectives = w.scene.FindObjectOfType<InGameObjectiveController>(true);
    ASSERT_TRUE(w.StepUntil([&] { return objectives->IsOutroWaiting(); }, 5.0));
    w.runner.StepSeconds(2.0);  // the player reads the outro a while
    w.flow().RetryGame();
    ASSERT_TRUE(w.StepUntilPlaying());
    w.runner.StepSeconds(1.0);
    w.flow().AbandonGame();
    // Taken after the abandon, so that the abandon is in it. The steps to the menu that follow
    // only let the live log run to its end.
    record = recorder->Record();
    ASSERT_TRUE(w.StepUntil([&] { return w.InMenu(); }, 3.0));
    // Only lines that start with the event prefix are kept, and the prefix is cut off, to match
    // the form in which ReplayRecord returns its lines.
    for (const LogLine& l : w.runner.log().Lines())
      if (l.text.rfind(kEventLogPrefix, 0) == 0)
        live.push_back(l.text.substr(kEventLogPrefix.size()));
  }
  // The three queen orders that decided the rounds are not counted here: `actions` holds just the
  // retry and the abandon, in the order they were made.
  ASSERT_EQ(record.actions.size(), 2u);
  EXPECT_EQ(record.actions[0].kind, RecordedActionKind::Retry);
  EXPECT_EQ(record.actions[1].kind, RecordedActionKind::Abandon);
  auto replayed = ReplayRecord(content, record);
  ASSERT_TRUE(replayed.ok()) << replayed.error();
  // The lists are compared whole, so an event that is missing, extra or out of order in the replay
  // fails the test.
  EXPECT_EQ(replayed.value(), live);
}

}  // namespace
}  // namespace tavlo::testing
