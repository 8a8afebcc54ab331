// A match record is outside input: each bad record is refused with what is wrong and
// the line it is on, whether the reader sees it or the replay does, and the replay does
// not wait for what can never come.
#include <gtest/gtest.h>

#include <string>

#include "content/content_loader.h"
#include "scenes/headless_match.h"

namespace tavlo::testing {
namespace {

// The function-local static loads the content directory on the first call only; later calls share
// the same pointer, so the cases do not read the directory again.
std::shared_ptr<const Content> Shipped() {
  static std::shared_ptr<const Content> content =
      LoadContentDirectory(std::string(TAVLO_SOURCE_DIR) + "/assets/content").content;
  return content;
}

const std::string kHead = "tavlo-match-record 1\nseed 3\nlevel training_open\n";

// The reader's error, else the replay's, else "" with the event log in `log`.
std::string Outcome(const std::string& text, std::vector<std::string>* log = nullptr) {
  Result<MatchRecord> record = ParseMatchRecord(text, "r");
  if (!record) return record.error();
  auto lines = ReplayRecord(Shipped(), record.value(), /*computerOpponent=*/false);
  if (!lines) return lines.error();
  // Reached only when both steps succeed; after an error the caller's log keeps what it held.
  if (log) *log = lines.value();
  return "";
}

std::string Repeat(const std::string& line, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += line;
  return out;
}

TEST(ReplayCheck, BadRecordsAreRefusedNamingTheLine) {
  // `text` is the whole record and `error` the whole message, compared exactly; `what` is only
  // printed when a case fails.
  struct Case {
    const char* what;
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"orders for pieces that do not exist", kHead + Repeat("order 8 Ghost0white 4 3\n", 1000),
       "line 4: order for Ghost0white to 4,3: there is no such piece on the board"},
      {"a pawn five rows on", kHead + "order 8 Pawn4white 4 6\n",
       "line 4: order for Pawn4white to 4,6: the piece on 4,1 cannot move there"},
      {"a queen onto its own king", kHead + "order 8 Queen0white 4 0\n",
       "line 4: order for Queen0white to 4,0: the piece on 3,0 cannot move there"},
      {"a knight through a good move, then a bad one",
       kHead + "order 8 Knight1white 5 2\norder 12 Knight1white 5 3\n",
       "line 5: order for Knight1white to 5,3: the piece on 5,2 cannot move there"},
      {"an order off the board", kHead + "order 8 Pawn4white 9 9\n",
       "line 4: order for Pawn4white to 9,9: the cell is off the 8 x 8 board"},
      {"the king's half of a castling alone", kHead + "order 8 King0white 6 0\n",
       "line 4: order for King0white to 6,0: the piece on 4,0 cannot move there"},
      {"a retry in the middle of play", kHead + "retry 8\norder 9 Pawn4white 4 3\n",
       "line 4: retry at 8.000000 s comes during play; a retry is only taken when the match is "
       "over"},
      {"a second seed", "tavlo-match-record 1\nseed 3\nseed 4\nlevel training_open\n",
       "r:3: a second seed line (the first is line 2)"},
      {"a second level", kHead + "level c1_first_steps\n",
       "r:4: a second level line (the first is line 3)"},
      {"another format version", "tavlo-match-record 2\nseed 3\nlevel training_open\n",
       "r:1: a record of format version 2; this game reads version 1"},
      {"no version", "tavlo-match-record\nseed 3\n",
       "r:1: the first line must be \"tavlo-match-record VERSION\""},
      {"an entry before the seed", "tavlo-match-record 1\nundo 1\nseed 3\n",
       "r:2: the seed and level lines come before any entry"},
      {"a time past the match's limit", kHead + "undo 14401\n",
       "r:4: match time 14401 s is past the 4-hour limit of a match"},
      {"too many entries", kHead + Repeat("undo 9\n", kMaxMatchRecordEntries + 1),
       "r:" + std::to_string(4 + kMaxMatchRecordEntries) +
           ": more than 20000 orders and acts; a match record holds at most that many"},
      {"a huge record", kHead + std::string(kMaxMatchRecordBytes, '#'),
       "r: " + std::to_string(kHead.size() + kMaxMatchRecordBytes) +
           " bytes; a match record is at most 1048576 bytes"},
  };
  for (const Case& c : cases) EXPECT_EQ(Outcome(c.text), c.error) << c.what;
}

// The checks must not refuse what the game itself does: the board's own two orders of a
// castling, and black sending a piece on while it travels.
TEST(ReplayCheck, GoodMovesPass) {
  std::vector<std::string> log;
  // The first three orders empty 5,0 and 6,0: the knight leaves, then the pawn opens 4,1 for the
  // bishop. Tower and king share time 16, since the king's order alone is refused, as the test
  // above shows. The queen's last target, 1,3, is on a queen's line from 3,5 but not from 3,7, so
  // it is legal only as a move onward from her first target.
  const std::string castling = kHead +
                               "order 8 Knight1white 5 2\n"
                               "order 9 Pawn4white 4 2\n"
                               "order 11 Bishop1white 3 2\n"
                               "order 16 Tower1white 5 0\n"
                               "order 16 King0white 6 0\n"
                               "order 16.5 Pawn3black 3 4\n"
                               "order 17.5 Queen0black 3 5\n"
                               "order 17.7 Queen0black 1 3\n";
  EXPECT_EQ(Outcome(castling, &log), "");
  // Matches a part of a line, so whatever else the log writes around the event does not matter.
  auto has = [&](const std::string& line) {
    for (const std::string& l : log)
      if (l.find(line) != std::string::npos) return true;
    return false;
  };
  // An empty outcome only says that nothing was refused; the arrivals show that the orders were
  // carried out to their last cells.
  EXPECT_TRUE(has("arrive King0white 6,0"));
  EXPECT_TRUE(has("arrive Tower1white 5,0"));
  EXPECT_TRUE(has("arrive Queen0black 1,3"));
}

}  // namespace
}  // namespace tavlo::testing
