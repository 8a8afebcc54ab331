// The opponent in the real game scene: when it decides, its pause until the player has
// moved, a position where it has nothing to play, its upgrades, and a match with it
// replayed from the record.
#include <gtest/gtest.h>

#include <algorithm>

#include "match/rules/board.h"
#include "opponent/ai_behaviour.h"
#include "scenes/headless_match.h"
#include "scenes/match_sim.h"
#include "scenes/match_world.h"

namespace tavlo::testing {
namespace {

using PT = PieceType;

AITemplateData& AddTuning(Content& c, float tick) {
  auto t = std::make_unique<AITemplateData>();
  t->Name = "test_tuning";
  t->_decisionTickMin = t->_decisionTickMax = tick;
  t->_probabilityOfChoosingBest = 100;
  c.opponents.push_back(std::move(t));
  return *c.opponents.back();
}

// Kings far apart, a row of black pawns to push, a white tower out of reach.
std::shared_ptr<Content> PawnsContent(float tick, AITemplateData** tuning = nullptr) {
  auto c = MakeTestContent();
  LevelData& l = AddLevel(*c, "pawns", GameObjective::TakeKing,
                          {{PT::King, 7, 0, true},
                           {PT::Tower, 0, 0, true},
                           {PT::King, 7, 7, false},
                           {PT::Pawn, 1, 6, false},
                           {PT::Pawn, 2, 6, false},
                           {PT::Pawn, 3, 6, false},
                           {PT::Pawn, 4, 6, false}});
  l.AITemplate = &AddTuning(*c, tick);
  if (tuning) *tuning = const_cast<AITemplateData*>(l.AITemplate);
  return c;
}

int BlackOrders(const MatchWorld& w) {
  const auto lines = w.EventLog();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("order ") != std::string::npos && l.find("black ->") != std::string::npos;
  }));
}

AIBehaviour& Mind(MatchWorld& w) {
  return *w.scene.FindObjectOfType<AIBehaviour>(true);
}

TEST(OpponentScene, TheLevelsTuningDecidesFromTheFirstFrameOfPlay) {
  MatchWorld w(PawnsContent(1.0f), "pawns");
  ASSERT_NE(w.scene.FindObjectOfType<AIBehaviour>(true), nullptr);
  EXPECT_FLOAT_EQ(Mind(w)._decisionTickMin, 1.0f);
  // Nothing while the match is set up and counted down; the timer stands at 0, so the
  // first decision falls on the first frame of play.
  int ordersWhilePaused = -1;
  ASSERT_TRUE(w.runner.StepUntil(
      [&] {
        if (!w.flow().GamePaused()) return true;
        ordersWhilePaused = BlackOrders(w);
        return false;
      },
      30 * 30));
  EXPECT_EQ(ordersWhilePaused, 0);
  EXPECT_EQ(BlackOrders(w), 1);
  // Then one decision a second of match time.
  w.runner.StepSeconds(0.9);
  EXPECT_EQ(BlackOrders(w), 1);
  w.runner.StepSeconds(0.2);
  EXPECT_EQ(BlackOrders(w), 2);
  // The match clock stops at a pause: no decisions, and the first falls on play again.
  w.flow().Pause(true);
  w.runner.StepSeconds(3.0);
  EXPECT_EQ(BlackOrders(w), 2);
  EXPECT_FLOAT_EQ(Mind(w).NextDecisionTimer(), 0.0f);
  w.flow().Pause(false);
  w.runner.Step();
  EXPECT_EQ(BlackOrders(w), 3);
}

// After two moves the opponent waits for the player; 8 ticks after its last free check it
// lets one move through; a player's move ends the wait.
TEST(OpponentScene, PausesUntilThePlayerMoves) {
  AITemplateData* tuning = nullptr;
  auto content = PawnsContent(0.55f, &tuning);  // decisions every 17 frames
  tuning->_waitForPlayer = true;
  tuning->_waitForPlayerAfterMaxMoves = 2;
  MatchWorld w(content, "pawns");
  ASSERT_TRUE(w.StepUntilPlaying());
  w.runner.StepSeconds(1.3);
  EXPECT_EQ(BlackOrders(w), 2);
  w.runner.StepSeconds(3.6);  // to 4.9 s: the limit is 0.57 + 8 x 0.55 = 4.97 s
  EXPECT_EQ(BlackOrders(w), 2);
  w.runner.StepSeconds(0.4);  // to 5.3 s
  EXPECT_EQ(BlackOrders(w), 3);
  EXPECT_EQ(Mind(w).MoveCount(), 3);
  w.Order("Tower0white", 0, 1);
  w.runner.StepSeconds(0.7);
  EXPECT_EQ(BlackOrders(w), 4);
  EXPECT_EQ(Mind(w).MoveCount(), 1);
  w.runner.StepSeconds(0.5);
  EXPECT_EQ(BlackOrders(w), 5);
  w.runner.StepSeconds(1.5);
  EXPECT_EQ(BlackOrders(w), 5);
}

// Nothing to play never stops the match: the opponent re-arms its timer and waits.
TEST(OpponentScene, APositionWithoutAMoveLeavesTheMatchRunning) {
  struct Case {
    const char* name;
    GameObjective objective;
    std::vector<Placement> pieces;
  };
  const Case cases[] = {
      {"blocked pawn, no legal move",
       GameObjective::Destruction,
       {{PT::King, 4, 0, true}, {PT::Pawn, 0, 4, true}, {PT::Pawn, 0, 5, false}}},
      {"lone king, every move below 0",
       GameObjective::TakeKing,
       {{PT::King, 4, 0, true}, {PT::King, 7, 7, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto content = MakeTestContent();
    AddLevel(*content, "stuck", c.objective, c.pieces).AITemplate = &AddTuning(*content, 0.5f);
    MatchWorld w(content, "stuck");
    ASSERT_TRUE(w.StepUntilPlaying());
    w.runner.StepSeconds(5.0);
    EXPECT_EQ(BlackOrders(w), 0);
    EXPECT_FALSE(w.flow().GamePaused());
    EXPECT_GT(Mind(w).NextDecisionTimer(), 0.0f);
    EXPECT_EQ(Mind(w).MoveCount(), 0);
  }
}

// A guarded white knight: the black tower would lose itself taking it, and does not, until
// the player has given no order for a while.
TEST(OpponentScene, APlayerWhoStopsMovingIsNoLongerFeared) {
  for (bool whiteKeepsMoving : {true, false}) {
    SCOPED_TRACE(whiteKeepsMoving ? "white keeps moving" : "white stops");
    auto content = MakeTestContent();
    AddLevel(*content, "guarded", GameObjective::TakeKing,
             {{PT::King, 7, 0, true},
              {PT::Knight, 0, 6, true},
              {PT::Tower, 0, 2, true},
              {PT::Tower, 0, 7, false},
              {PT::King, 1, 7, false}})
        .AITemplate = &AddTuning(*content, 0.5f);
    MatchWorld w(content, "guarded");
    ASSERT_TRUE(w.StepUntilPlaying());
    for (int i = 0; i < 6; ++i) {
      if (whiteKeepsMoving) w.Order("King0white", i % 2 ? 7 : 6, 0);
      w.runner.StepSeconds(2.0);
      if (i == 1) {
        EXPECT_EQ(BlackOrders(w), 0) << "the knight is guarded";
      }
    }
    EXPECT_EQ(BlackOrders(w) > 0, !whiteKeepsMoving);
    EXPECT_EQ(w.Piece("Knight0white") == nullptr, !whiteKeepsMoving);
  }
}

TEST(OpponentScene, UpgradesGiveBlackPiecesTheCataloguesValues) {
  for (bool enabled : {false, true}) {
    SCOPED_TRACE(enabled);
    AITemplateData* tuning = nullptr;
    auto content = PawnsContent(1.0f, &tuning);
    tuning->_enableUpgrades = enabled;
    tuning->upgrades = {{"pawn", PT::Pawn, 1, 1}};
    for (auto& data : content->pieces)
      if (data->Type == PT::Pawn) {
        data->_speed = {{1, StatType::SpeedIncrease, 200.0f}};
        data->_cooldown = {{1, StatType::CooldownReduction, 0.25f}};
      }
    for (auto& level : content->levels)
      for (auto& p : level->Parameters) p.Speed = 500.0f;
    MatchWorld w(content, "pawns");
    ASSERT_TRUE(w.StepUntilPlaying());
    PieceBase* pawn = w.Piece("Pawn0black");
    ASSERT_NE(pawn, nullptr);
    // Upgraded: the catalogue's pawn at level 1; else the level's own placement values.
    EXPECT_FLOAT_EQ(pawn->Speed(), enabled ? 1200.0f : 500.0f);
    EXPECT_FLOAT_EQ(pawn->Cooldown(), enabled ? 0.75f : 1.0f);
    // The king has no entry: level 0 of the catalogue.
    EXPECT_FLOAT_EQ(w.Piece("King0black")->Speed(), enabled ? 1000.0f : 500.0f);
  }
}

// The record holds the player's orders only; replayed with the same seed, the opponent
// plays its own moves again, so the match tells the same.
TEST(OpponentScene, AMatchAgainstTheOpponentReplaysFromItsRecord) {
  const auto content = PawnsContent(0.7f);
  MatchRecord record;
  std::vector<std::string> live;
  {
    auto opened = HeadlessMatch::Open(content, "pawns", 21);
    ASSERT_TRUE(opened.ok()) << opened.error();
    HeadlessMatch& m = *opened.value();
    ASSERT_TRUE(m.runner().StepUntil([&] { return m.Playing(); }, 30 * 30));
    m.runner().StepSeconds(2.0);
    ASSERT_TRUE(m.Order("Tower0white", 0, 5));
    m.runner().StepSeconds(3.0);
    ASSERT_TRUE(m.Order("King0white", 6, 1));
    m.runner().StepSeconds(4.0);
    record = m.Record();
    live = m.EventLog();
  }
  for (const RecordedOrder& o : record.orders)
    EXPECT_NE(o.pieceId.find("white"), std::string::npos) << o.pieceId;
  ASSERT_GE(
      std::count_if(live.begin(), live.end(),
                    [](const std::string& l) { return l.find("black ->") != std::string::npos; }),
      5);
  auto replayed = HeadlessMatch::Open(content, "pawns", 21);
  ASSERT_TRUE(replayed.ok());
  HeadlessMatch& r = *replayed.value();
  r.Replay(record);
  ASSERT_TRUE(r.runner().StepUntil([&] { return r.Playing(); }, 30 * 30));
  r.runner().StepSeconds(9.0);
  std::vector<std::string> again = r.EventLog();
  again.resize(std::min(again.size(), live.size()));
  EXPECT_EQ(again, live);
}

}  // namespace
}  // namespace tavlo::testing

namespace tavlo::testing {
namespace {

// The balance simulator's stand-in plays white like a player: against a lone king, which
// never moves, it has to go and take it.
TEST(OpponentScene, TheSimulatorsStandInPlaysWhiteToTheEnd) {
  auto content = MakeTestContent();
  LevelData& level = AddLevel(*content, "hunt", GameObjective::TakeKing,
                              {{PT::King, 4, 0, true},
                               {PT::Queen, 3, 0, true},
                               {PT::Tower, 0, 0, true},
                               {PT::King, 7, 7, false}});
  level.AITemplate = &AddTuning(*content, 1.0f);
  const AITemplateData& white = AddTuning(*content, 0.5f);
  const Result<SimResult> r = SimulateMatch(content, level, &white, 5, 300.0);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_TRUE(r.value().decided);
  EXPECT_TRUE(r.value().whiteWon);
  EXPECT_GE(r.value().captures, 1);
  EXPECT_GT(r.value().matchSeconds, 0.0);
}

}  // namespace
}  // namespace tavlo::testing
