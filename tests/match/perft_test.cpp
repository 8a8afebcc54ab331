// The move-sequence counter over the shared rules.
#include <gtest/gtest.h>

#include "match/rules/perft.h"

namespace tavlo::perft {
namespace {

TEST(Perft, StartPositionCounts) {
  // Up to three moves nothing differs from the classic counts: no capture of a king,
  // no castling, no promotion is reachable yet.
  const uint64_t expected[] = {1, 20, 400, 8902};
  for (int depth = 0; depth <= 3; ++depth) {
    Position p = Position::Start();
    EXPECT_EQ(Count(p, depth), expected[depth]) << "depth " << depth;
  }
}

TEST(Perft, KingsAreCapturedAndPlayGoesOn) {
  // White's pawn may step under the black king, which takes it: white then has no move.
  auto p = Position::Parse(
      "k .\n"
      ". .\n"
      "P .\n",
      "tiny.txt");
  ASSERT_TRUE(p.ok()) << p.error();
  const uint64_t expected[] = {1, 1, 3, 3, 8};
  for (int depth = 0; depth <= 4; ++depth) EXPECT_EQ(Count(*p, depth), expected[depth]);
}

TEST(Perft, APawnOnItsLastRowBecomesAQueen) {
  auto p = Position::Parse(
      ". . .\n"
      "P . k\n",
      "promote.txt");
  ASSERT_TRUE(p.ok()) << p.error();
  // The pawn's one step promotes it; the queen then moves along lines and diagonals.
  EXPECT_EQ(Count(*p, 1), 1u);
  EXPECT_EQ(Count(*p, 2), 3u);
  EXPECT_EQ(Count(*p, 3), 11u);
}

TEST(Perft, AMovedPawnHasNoDoubleStep) {
  for (auto [text, moves] :
       {std::pair{". \n. \n. \nP \n", 2u}, std::pair{". \n. \n. \nP*\n", 1u}}) {
    auto p = Position::Parse(text, "pawn.txt");
    ASSERT_TRUE(p.ok()) << p.error();
    EXPECT_EQ(Count(*p, 1), moves) << text;
  }
}

TEST(Perft, DivideSplitsTheCountByFirstMove) {
  Position p = Position::Start();
  const auto lines = Divide(p, 2);
  ASSERT_EQ(lines.size(), 20u);
  // Cells are scanned column by column, bottom up: the first pawn's steps come first.
  EXPECT_EQ(lines.front().type, PieceType::Pawn);
  EXPECT_EQ(lines.front().from, (grid::CellCoord{0, 1}));
  EXPECT_EQ(lines.front().to, (grid::CellCoord{0, 2}));
  EXPECT_EQ(lines[2].type, PieceType::Knight);
  EXPECT_EQ(lines[2].to, (grid::CellCoord{2, 2}));
  uint64_t sum = 0;
  for (const auto& l : lines) {
    EXPECT_EQ(l.count, 20u);
    sum += l.count;
  }
  EXPECT_EQ(sum, 400u);
}

TEST(PositionFile, ErrorsNameTheFileTheLineAndTheProblem) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"", "bad.txt: no rows"},
      {"# only a comment\n", "bad.txt: no rows"},
      {"P .\n. . .\n", "bad.txt:2: this row has 3 cells, the first row has 2"},
      {". X\n", "bad.txt:1: unknown cell \"X\""},
      {". Pp\n", "bad.txt:1: unknown cell \"Pp\""},
      {". . . . . . . . . . . . . . . . .\n", "at most 16 x 16"},
  };
  for (const auto& c : cases) {
    auto p = Position::Parse(c.text, "bad.txt");
    ASSERT_FALSE(p.ok()) << c.text;
    EXPECT_NE(p.error().find(c.error), std::string::npos) << p.error();
  }
}

TEST(PositionFile, RowsAreWrittenTopFirstWithCommentsAndMovedMarks) {
  auto p = Position::Parse(
      "# black at the top\n"
      "t . k  # row 2\n"
      "\n"
      ". . .\n"
      "Q* . K\n",
      "ok.txt");
  ASSERT_TRUE(p.ok()) << p.error();
  EXPECT_EQ(p->Columns(), 3);
  EXPECT_EQ(p->Rows(), 3);
  EXPECT_EQ(p->At(0, 2).side, 1);
  EXPECT_EQ(p->At(0, 2).type, PieceType::Tower);
  EXPECT_EQ(p->At(0, 0).type, PieceType::Queen);
  EXPECT_TRUE(p->At(0, 0).moved);
  EXPECT_FALSE(p->At(2, 0).moved);
  EXPECT_EQ(p->At(1, 1).side, -1);
}

}  // namespace
}  // namespace tavlo::perft
