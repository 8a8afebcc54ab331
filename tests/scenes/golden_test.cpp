// Golden event logs: scripted matches on the shipped content, played live through the
// real scene and recorded. The record and the event log must equal the stored ones, and
// playing the stored record back must tell the same match, every time.
//
// After an intended change of the game, run the tests with TAVLO_UPDATE_GOLDEN=1 to
// write the files again, and read the difference before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "content/content_loader.h"
#include "match/flow/flow_controller.h"
#include "scenes/headless_match.h"
#include "support/golden.h"

namespace tavlo::testing {
namespace {

// These scripts order both sides, so the black side plays without its computer mind.
constexpr bool kNoOpponent = false;

using Step = ScriptedOrder;

std::shared_ptr<const Content> ShippedContent() {
  static std::shared_ptr<const Content> content = [] {
    ContentLoad load = LoadContentDirectory(std::string(TAVLO_SOURCE_DIR) + "/assets/content");
    EXPECT_TRUE(load.ok()) << (load.errors.empty() ? "" : load.errors.front().ToString());
    return load.content;
  }();
  return content;
}

std::string GoldenPath(const std::string& name) {
  return std::string(TAVLO_SOURCE_DIR) + "/tests/scenes/golden/" + name;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

// Plays the script live; an order waits for play to run (rounds end and start between).
struct Played {
  MatchRecord record;
  std::vector<std::string> log;
};

Played PlayScript(const std::string& level, uint64_t seed, const std::vector<Step>& script) {
  auto opened = HeadlessMatch::Open(ShippedContent(), level, seed, 1.0 / 30.0, kNoOpponent);
  EXPECT_TRUE(opened.ok()) << opened.error();
  HeadlessMatch& m = *opened.value();
  EXPECT_TRUE(m.PlayScript(script));
  EXPECT_TRUE(m.RunToEnd(120.0)) << level << ": the script does not end the match";
  return {m.Record(), m.EventLog()};
}

void CheckGolden(const std::string& name, const Played& live) {
  const std::string recordPath = GoldenPath(name + ".record");
  const std::string logPath = GoldenPath(name + ".log");
  if (UpdatingGoldens()) {
    ASSERT_TRUE(SaveMatchRecord(live.record, recordPath).ok());
    std::ofstream(logPath, std::ios::binary) << Join(live.log);
  }
  Result<MatchRecord> stored = LoadMatchRecord(recordPath);
  ASSERT_TRUE(stored.ok()) << stored.error();
  EXPECT_EQ(WriteMatchRecord(live.record), WriteMatchRecord(stored.value()));
  const std::string storedLog = ReadFile(logPath);
  EXPECT_EQ(Join(live.log), storedLog);

  // The stored record tells the same match, twice.
  auto first = ReplayRecord(ShippedContent(), stored.value(), kNoOpponent);
  ASSERT_TRUE(first.ok()) << first.error();
  EXPECT_EQ(Join(first.value()), storedLog);
  auto second = ReplayRecord(ShippedContent(), stored.value(), kNoOpponent);
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(first.value(), second.value());
}

// Three rounds of the training level: white mates quickly, black answers in kind, white
// repeats. The black side has no mind yet: its orders are scripted like white's.
TEST(GoldenMatch, TrainingLevelThreeRounds) {
  // The queen cools down 5.5 s after each move; the black side ignores cooldowns.
  const std::vector<Step> whiteRound = {{0.5, "Pawn4white", 4, 3},
                                        {3.5, "Queen0white", 7, 4},
                                        {8.0, "Queen0white", 5, 6},
                                        {8.0, "Queen0white", 4, 7}};
  const std::vector<Step> blackRound = {{0.5, "Pawn4black", 4, 4},
                                        {1.5, "Queen0black", 7, 3},
                                        {2.5, "Queen0black", 5, 1},
                                        {1.5, "Queen0black", 4, 0}};
  std::vector<Step> script = whiteRound;
  script.insert(script.end(), blackRound.begin(), blackRound.end());
  // The third round's pawn waits for black's mate to end the second round: given before,
  // it would be lost with the round and leave the queen's diagonal shut.
  std::vector<Step> thirdRound = whiteRound;
  thirdRound.front().wait = 2.0;
  script.insert(script.end(), thirdRound.begin(), thirdRound.end());
  const Played live = PlayScript("training_open", 11, script);
  ASSERT_FALSE(live.log.empty());
  EXPECT_NE(live.log.back().find("result win"), std::string::npos) << live.log.back();
  CheckGolden("training_three_rounds", live);
}

// A first story level with a capture taken back by the undo.
TEST(GoldenMatch, FirstStepsWithAnUndoneCapture) {
  const std::vector<Step> script = {{2.5, "Pawn1white", 4, 3},
                                    {0.5, "Pawn0black", 3, 4},
                                    {4.0, "Pawn0black", 4, 3},
                                    {4.0, "Tower0white", 0, 7},
                                    {7.5, "Tower0white", 4, 7}};
  Played live;
  {
    // The live match must be gone before the replays: services exist once at a time.
    auto opened =
        HeadlessMatch::Open(ShippedContent(), "c1_first_steps", 5, 1.0 / 30.0, kNoOpponent);
    ASSERT_TRUE(opened.ok());
    // The same script with the undo: played by hand here, since the undo is a tap.
    HeadlessMatch& m = *opened.value();
    for (size_t i = 0; i < script.size(); ++i) {
      ASSERT_TRUE(m.PlayScript({script[i]}));
      if (i == 2) {
        m.StepSeconds(2.0);  // the capture has happened
        ASSERT_TRUE(m.UseUndo());
      }
    }
    // The second round: the tower takes the king again, once the first king has fallen.
    ASSERT_TRUE(m.PlayScript({{3.0, "Tower0white", 0, 7}, {7.5, "Tower0white", 4, 7}}));
    ASSERT_TRUE(m.RunToEnd(120.0));
    live = {m.Record(), m.EventLog()};
    EXPECT_EQ(live.record.actions.size(), 1u);
  }
  CheckGolden("first_steps_undo", live);
}

TEST(GoldenMatch, AReplayOfADamagedRecordSaysWhere) {
  EXPECT_EQ(
      ParseMatchRecord("tavlo-match-record 1\nseed 1\nlevel x\norder 2 Pawn0white 9\n", "r.record")
          .error(),
      "r.record:4: order needs: time piece-id x y");
  EXPECT_EQ(
      ParseMatchRecord("tavlo-match-record 1\nseed 1\nlevel x\norder 2 ../etc 1 1\n", "r").error(),
      "r:4: bad piece id \"../etc\"");
  EXPECT_EQ(ParseMatchRecord("tavlo-match-record 1\nseed 1\nlevel x\norder 2 P 1 1\nundo 1\n", "r")
                .error(),
            "r:5: entries must be in time order");
  EXPECT_FALSE(ParseMatchRecord("hello\n", "r").ok());
  EXPECT_EQ(ParseMatchRecord("tavlo-match-record 1\nlevel x\n", "r").error(), "r: no seed line");
  EXPECT_EQ(ParseMatchRecord("tavlo-match-record 1\nseed 1\nlevel x\nretry 2 3\n", "r").error(),
            "r:4: retry takes only a time");
  auto bad = ReplayRecord(ShippedContent(), MatchRecord{1, "no_such_level", {}, {}});
  EXPECT_EQ(bad.error(), "the content has no level named \"no_such_level\"");
}

}  // namespace
}  // namespace tavlo::testing
