// Board set-up strings: what the format lays, every error with its exact message, the
// board check, and a template that only a whole, playable set-up rewrites.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/board_setup_string.h"
#include "content/ranked_level_data.h"

namespace tavlo {
namespace {

// Three separate templates with list holding their addresses, so the third digit of a trap field
// picks pit for 0, mud for 1 and ice for 2. The pointers refer to members of this very object: a
// copied Templates would still point into the one it was copied from, and the object must outlive
// whatever keeps the list.
struct Templates {
  TrapTemplate pit, mud, ice;
  std::vector<const TrapTemplate*> list{&pit, &mud, &ice};
};

TEST(BoardSetupString, ReadsTheFormat) {
  Templates t;
  // Field by field: the label demo, a count of 2, then 0041 as column 0, row 0, kind 4 (King),
  // side 1, and 7750 as column 7, row 7, kind 5 (Queen), side 0. The trap count is 1, and 332 is
  // column 3, row 3, template 2.
  const SetupParse demo = ParseBoardSetup("demo,2,0041,7750,1,332", t.list);
  ASSERT_TRUE(demo.ok()) << demo.error->ToString();
  // ASSERT rather than EXPECT, because the lines below index the vector and a short one would be
  // read out of bounds.
  ASSERT_EQ(demo.setup.pieces.size(), 2u);
  const PieceParameterData& king = demo.setup.pieces[0];
  EXPECT_EQ(king.X, 0);
  EXPECT_EQ(king.Y, 0);
  EXPECT_EQ(king.Type, PieceType::King);
  EXPECT_TRUE(king.IsWhite);
  const PieceParameterData& queen = demo.setup.pieces[1];
  EXPECT_EQ(queen.X, 7);
  EXPECT_EQ(queen.Y, 7);
  EXPECT_EQ(queen.Type, PieceType::Queen);
  EXPECT_FALSE(queen.IsWhite);
  // Record defaults; the sides give the real values at set-up.
  EXPECT_EQ(queen.Speed, 150.0f);
  EXPECT_EQ(queen.Cooldown, 4.0f);
  ASSERT_EQ(demo.setup.traps.size(), 1u);
  EXPECT_EQ(demo.setup.traps[0].x, 3);
  EXPECT_EQ(demo.setup.traps[0].y, 3);
  // Compares addresses: a parsed trap refers to the caller's template, not to a copy of it.
  EXPECT_EQ(demo.setup.traps[0].Template, &t.ice);

  // A label and two zero counts are enough to parse. Whether such a board can be played is for
  // CheckBoardSetup, which refuses this same string further down.
  const SetupParse empty = ParseBoardSetup("x,0,0", t.list);
  ASSERT_TRUE(empty.ok());
  EXPECT_TRUE(empty.setup.pieces.empty());
  EXPECT_TRUE(empty.setup.traps.empty());

  // Characters after the fourth of a piece (third of a trap) and fields after the last
  // trap are not read; an empty label is a label.
  const SetupParse tail = ParseBoardSetup(",1,0041tail,1,000more,spare,,", t.list);
  ASSERT_TRUE(tail.ok()) << tail.error->ToString();
  // The third character of 0041tail is still 4, a king, and that of 000more is 0, the pit.
  EXPECT_EQ(tail.setup.pieces[0].Type, PieceType::King);
  EXPECT_EQ(tail.setup.traps[0].Template, &t.pit);

  // Any side digit but 0 is white.
  const SetupParse nine = ParseBoardSetup("x,2,0009,1000,0", t.list);
  ASSERT_TRUE(nine.ok());
  // The side digit 9 of 0009 gives a white piece, the 0 that ends 1000 a black one.
  EXPECT_TRUE(nine.setup.pieces[0].IsWhite);
  EXPECT_FALSE(nine.setup.pieces[1].IsWhite);
}

TEST(BoardSetupString, EveryErrorSaysWhereAndWhat) {
  Templates t;
  struct Case {
    const char* data;
    const char* message;
  };
  // Field numbers start at 0 with the label, so the piece count is field 1 and the trap count is
  // field N + 2: in "x,1,0041" it is missing at field 3. A piece count is compared with all the
  // fields after it, trap count included. So 4 with three fields left is refused at the count,
  // while 3 passes and the trap count "0" is then read as piece 3 and found too short.
  const Case cases[] = {
      {"x", "field 1 (piece count): missing; a set-up is LABEL,N,pieces...,T,traps..."},
      {"x,a,0", "field 1 (piece count) \"a\": not a decimal integer"},
      {"x,,0", "field 1 (piece count): not a decimal integer"},
      {"x,1.5,0", "field 1 (piece count) \"1.5\": not a decimal integer"},
      {"x, 1,0041,0", "field 1 (piece count) \" 1\": not a decimal integer"},
      // A negative count used to read the trap count from field N + 2.
      {"x,-3,0", "field 1 (piece count) \"-3\": must not be negative"},
      {"x,99999999999999999999,0",
       "field 1 (piece count) \"99999999999999999999\": far too large a count"},
      {"x,2147483647,0",
       "field 1 (piece count) \"2147483647\": counts 2147483647, but only 1 "
       "field follows it"},
      {"x,4,0041,7750,0", "field 1 (piece count) \"4\": counts 4, but only 3 fields follow it"},
      {"x,3,0041,7750,0",
       "field 4 (piece 3 of 3) \"0\": has 1 character; a piece needs 4 "
       "(column, row, kind, side)"},
      {"x,1,004,0",
       "field 2 (piece 1 of 1) \"004\": has 3 characters; a piece needs 4 (column, "
       "row, kind, side)"},
      {"x,1,,0",
       "field 2 (piece 1 of 1): has 0 characters; a piece needs 4 (column, row, kind, "
       "side)"},
      {"x,2,0041,7a50,0", "field 3 (piece 2 of 2), character 2 'a': not a decimal digit (the row)"},
      {"x,1,-041,0", "field 2 (piece 1 of 1), character 1 '-': not a decimal digit (the column)"},
      {"x,1,00 1,0",
       "field 2 (piece 1 of 1), character 3 ' ': not a decimal digit (the piece kind)"},
      {"x,1,004x,0", "field 2 (piece 1 of 1), character 4 'x': not a decimal digit (the side)"},
      // Kind digits 6 to 9 used to make a piece of no kind.
      {"x,1,0061,0",
       "field 2 (piece 1 of 1), character 3 '6': not a piece kind (0 Pawn, 1 "
       "Tower, 2 Knight, 3 Bishop, 4 King, 5 Queen)"},
      {"x,1,0091,0",
       "field 2 (piece 1 of 1), character 3 '9': not a piece kind (0 Pawn, 1 "
       "Tower, 2 Knight, 3 Bishop, 4 King, 5 Queen)"},
      {"x,0", "field 2 (trap count): missing; it is present even when there are no traps"},
      {"x,1,0041", "field 3 (trap count): missing; it is present even when there are no traps"},
      {"x,0,t", "field 2 (trap count) \"t\": not a decimal integer"},
      {"x,0,-1", "field 2 (trap count) \"-1\": must not be negative"},
      {"x,0,2,332", "field 2 (trap count) \"2\": counts 2, but only 1 field follows it"},
      {"x,0,1,33",
       "field 3 (trap 1 of 1) \"33\": has 2 characters; a trap needs 3 (column, "
       "row, template)"},
      {"x,0,1,3x2", "field 3 (trap 1 of 1), character 2 'x': not a decimal digit (the row)"},
      {"x,0,1,33?",
       "field 3 (trap 1 of 1), character 3 '?': not a decimal digit (the trap "
       "template)"},
      {"x,0,2,110,333",
       "field 4 (trap 2 of 2), character 3 '3': trapsTemplate has no entry 3 (it holds 3: 0 to "
       "2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    const SetupParse parse = ParseBoardSetup(c.data, t.list);
    // The next line dereferences the error, so a string that parses must stop here. ASSERT leaves
    // the whole test, and the cases after it do not run.
    ASSERT_FALSE(parse.ok());
    EXPECT_EQ(parse.error->ToString(), c.message);
  }
  // The message depends on the list that was passed: with no templates even digit 0 has no entry,
  // and there is no range to quote.
  const std::vector<const TrapTemplate*> none;
  EXPECT_EQ(ParseBoardSetup("x,0,1,330", none).error->ToString(),
            "field 3 (trap 1 of 1), character 3 '0': trapsTemplate has no entry 0 (it is empty)");
  // Digit 1 is within this list of two, but its entry is null, which is reported differently from
  // a digit past the end.
  const std::vector<const TrapTemplate*> gap{&t.pit, nullptr};
  EXPECT_EQ(ParseBoardSetup("x,0,1,331", gap).error->ToString(),
            "field 3 (trap 1 of 1), character 3 '1': trapsTemplate entry 1 is empty");
}

TEST(BoardSetupString, BoardCheckRefusesWhatNoBoardHolds) {
  Templates t;
  struct Case {
    const char* data;
    GameObjective objective;
    std::vector<std::string> errors;
  };
  // The objective decides whether kings are needed: two pawns pass for Destruction, while demo,
  // whose black piece is a queen, fails for TakeKing. In the case named twice, 4001 lands on [4,
  // 0], already taken by 4041, and 330 and 331 share [3, 3]. Pieces and traps are numbered from 1
  // in the messages.
  const Case cases[] = {
      {"ok,2,4041,4740,1,332", GameObjective::TakeKing, {}},
      {"kings,2,0001,7700,0", GameObjective::Destruction, {}},
      // Digits 8 and 9 address cells off the 8 x 8 board.
      {"off,3,4041,4740,8051,1,390",
       GameObjective::TakeKing,
       {"field 4 (piece 3 of 3): cell [8, 0] is off the 8 x 8 board",
        "field 6 (trap 1 of 1): cell [3, 9] is off the 8 x 8 board"}},
      {"twice,3,4041,4740,4001,2,330,331",
       GameObjective::TakeKing,
       {"field 4 (piece 3 of 3): cell [4, 0] already holds piece 1 (field 2)",
        "field 7 (trap 2 of 2): cell [3, 3] already holds trap 1 (field 6)"}},
      {"demo,2,0041,7750,1,332",
       GameObjective::TakeKing,
       {"black has no king; a take-the-king set-up needs one on each side"}},
      {"x,0,0",
       GameObjective::Survival,
       {"white has no piece; each side needs one", "black has no piece; each side needs one"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    const SetupParse parse = ParseBoardSetup(c.data, t.list);
    // All these strings must parse first: a digit 8 or 9 is a sound column or row to the parser,
    // and just the board check refuses it.
    ASSERT_TRUE(parse.ok()) << parse.error->ToString();
    std::vector<std::string> got;
    for (const SetupError& e : CheckBoardSetup(parse.setup, c.objective))
      got.push_back(e.ToString());
    // Compares the whole list, so a missing, extra or reordered error fails the case.
    EXPECT_EQ(got, c.errors);
  }
}

TEST(RankedLevelData, OnlyAWholePlayableSetUpRewritesTheTemplate) {
  // Declared before ranked, which takes over the pointers in t.list, so the templates are
  // destroyed after their user.
  Templates t;
  RankedLevelData ranked;
  ranked.trapsTemplate = t.list;
  ranked.emptyData.Name = "ranked_template";
  ranked.emptyData.WinCountToFinish = 3;

  auto first = ranked.ParseRankedData("a,2,4041,4740,1,331");
  ASSERT_TRUE(first) << first.error();
  // The first parse left two pieces and one trap. Appending would now give five and one, so the
  // sizes 3 and 0 checked below prove replacement.
  auto second = ranked.ParseRankedData("b,3,0041,7740,1101,0");
  ASSERT_TRUE(second) << second.error();
  // One object, rewritten: the second parse's lists replace the first's.
  EXPECT_EQ(first.value(), &ranked.emptyData);
  EXPECT_EQ(second.value(), first.value());
  ASSERT_EQ(ranked.emptyData.Parameters.size(), 3u);
  EXPECT_TRUE(ranked.emptyData.Traps.empty());
  EXPECT_EQ(ranked.emptyData.WinCountToFinish, 3) << "the rest stays as authored";

  ASSERT_TRUE(ranked.ParseRankedData("c,2,4041,4740,1,332"));
  // Copies, not references: emptyData is rewritten in place, and a reference would compare it with
  // itself.
  const std::vector<PieceParameterData> pieces = ranked.emptyData.Parameters;
  const std::vector<TrapPlacement> traps = ranked.emptyData.Traps;
  // Compares the template with the copies taken after set-up c. An ASSERT in here leaves the
  // lambda alone, so the test itself carries on.
  const auto unchanged = [&] {
    ASSERT_EQ(ranked.emptyData.Parameters.size(), pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_EQ(ranked.emptyData.Parameters[i].X, pieces[i].X);
      EXPECT_EQ(ranked.emptyData.Parameters[i].Type, pieces[i].Type);
    }
    ASSERT_EQ(ranked.emptyData.Traps.size(), traps.size());
    EXPECT_EQ(ranked.emptyData.Traps[0].Template, traps[0].Template);
  };
  // A failure after the pieces parsed (the trap is bad) used to leave new pieces with
  // the old traps.
  auto bad = ranked.ParseRankedData("d,3,0041,7740,1101,1,339");
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error(),
            "field 6 (trap 1 of 1), character 3 '9': trapsTemplate has no entry 9 "
            "(it holds 3: 0 to 2)");
  // Set-up d has three pieces and c has two, so a half-done rewrite would already show in the
  // size.
  unchanged();
  // Parsed, but not a board the game can play.
  auto offBoard = ranked.ParseRankedData("e,3,4041,4740,9901,0");
  ASSERT_FALSE(offBoard);
  EXPECT_EQ(offBoard.error(), "field 4 (piece 3 of 3): cell [9, 9] is off the 8 x 8 board");
  unchanged();
}

}  // namespace
}  // namespace tavlo
