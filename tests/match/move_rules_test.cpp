// The move rules through the real board: which cells a piece is offered, in which order.
#include <gtest/gtest.h>

#include <algorithm>

#include "match/rules/perft.h"
#include "match_fixture.h"

namespace tavlo::testing {
namespace {

using P = PieceType;

// A piece counts as unmoved unless a case says otherwise, wherever it stands. For a pawn that
// decides whether the double step is offered, not its row.
struct Placed {
  P type;
  bool white;
  int x, y;
  bool moved = false;
};

// One position and the exact list the board must return for it. The list is compared in order, so
// a change in the order of directions fails a case even when the set of cells is the same.
struct RuleCase {
  const char* name;
  std::vector<Placed> pieces;  // the first one moves
  bool includeProtection = false;
  bool checkTraps = false;
  Coords targeted;    // cells some other piece is on its way to
  Coords hoverTraps;  // active traps that act on passing pieces
  Coords expected;
};

class MoveRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(MoveRules, OffersTheCellsInOrder) {
  const RuleCase& c = GetParam();
  MatchFixture f;
  std::vector<PieceBase*> pieces;
  for (const Placed& p : c.pieces) pieces.push_back(f.Add(p.type, p.white, p.x, p.y, p.moved));
  // Pieces must be at rest before cells are marked, because a piece that arrives clears the target
  // mark of the cell it reaches.
  f.Settle();
  for (auto [x, y] : c.targeted) f.Cell(x, y)->SetTargeted(true);
  // The two flags choose when the trap acts: this one works on pieces passing over it and not on
  // those that land.
  for (auto [x, y] : c.hoverTraps) f.AddTrap(x, y, true, false);
  PieceBase* mover = pieces.front();
  BoardCell* origin = f.board->GetPiecePosition(mover);
  // Without a cell the board offers nothing, so a mover that failed to settle would let a case
  // with an empty expected list pass for the wrong reason.
  ASSERT_NE(origin, nullptr);
  EXPECT_EQ(MatchFixture::ToCoords(
                f.board->GetPossibleMoves(mover, origin, c.includeProtection, c.checkTraps)),
            c.expected);
}

// After the pieces come includeProtection, checkTraps, the targeted cells, the hover traps and the
// expected cells. A pawn's captures come before its steps, left before right. A targeted cell ends
// a line and is itself left out: with (3, 5) targeted, the tower on (3, 3) gets only (3, 4)
// upwards. It does not block a pawn, which loses (3, 2) but keeps (3, 3). With protection on, a
// line also includes the own piece that ends it.
const RuleCase kCases[] = {
    {"PawnCapturesDiagonallyThenStepsTwice",
     {{P::Pawn, true, 3, 1}, {P::Pawn, false, 4, 2}},
     false,
     false,
     {},
     {},
     {{4, 2}, {3, 2}, {3, 3}}},
    {"PawnCapturesLeftBeforeRight",
     {{P::Pawn, true, 3, 1}, {P::Pawn, false, 4, 2}, {P::Knight, false, 2, 2}},
     false,
     false,
     {},
     {},
     {{2, 2}, {4, 2}, {3, 2}, {3, 3}}},
    {"PawnProtectsOwnDiagonal",
     {{P::Pawn, true, 3, 1}, {P::Knight, true, 4, 2}},
     true,
     false,
     {},
     {},
     {{4, 2}, {3, 2}, {3, 3}}},
    {"PawnIgnoresOwnDiagonalWithoutProtection",
     {{P::Pawn, true, 3, 1}, {P::Knight, true, 4, 2}},
     false,
     false,
     {},
     {},
     {{3, 2}, {3, 3}}},
    {"PawnBlockedAheadNeverCapturesStraight",
     {{P::Pawn, true, 3, 1}, {P::Pawn, false, 3, 2}},
     false,
     false,
     {},
     {},
     {}},
    {"PawnDoubleStepBlockedOnSecondCell",
     {{P::Pawn, true, 3, 1}, {P::Pawn, false, 3, 3}},
     false,
     false,
     {},
     {},
     {{3, 2}}},
    {"MovedPawnHasNoDoubleStep", {{P::Pawn, true, 3, 2, true}}, false, false, {}, {}, {{3, 3}}},
    {"PawnDoubleStepOverATargetedCell",
     {{P::Pawn, true, 3, 1}},
     false,
     false,
     {{3, 2}},
     {},
     {{3, 3}}},
    {"BlackPawnMovesDown",
     {{P::Pawn, false, 3, 6}, {P::Pawn, true, 2, 5}},
     false,
     false,
     {},
     {},
     {{2, 5}, {3, 5}, {3, 4}}},
    {"TowerLineEndsOnEnemyAndBeforeOwnPiece",
     {{P::Tower, true, 0, 0}, {P::Pawn, false, 0, 3}, {P::Pawn, true, 2, 0}},
     false,
     false,
     {},
     {},
     {{0, 1}, {0, 2}, {0, 3}, {1, 0}}},
    {"TowerWithProtectionIncludesOwnPiece",
     {{P::Tower, true, 0, 0}, {P::Pawn, false, 0, 3}, {P::Pawn, true, 2, 0}},
     true,
     false,
     {},
     {},
     {{0, 1}, {0, 2}, {0, 3}, {1, 0}, {2, 0}}},
    {"TowerLineEndsAtATargetedCellWhichIsThenRemoved",
     {{P::Tower, true, 3, 3}},
     false,
     false,
     {{3, 5}, {5, 3}},
     {},
     {{3, 4}, {3, 2}, {3, 1}, {3, 0}, {4, 3}, {2, 3}, {1, 3}, {0, 3}}},
    {"TowerUpThenDownThenRightThenLeft",
     {{P::Tower, true, 3, 3},
      {P::Pawn, true, 3, 5},
      {P::Pawn, true, 3, 2},
      {P::Pawn, true, 5, 3},
      {P::Pawn, true, 1, 3}},
     false,
     false,
     {},
     {},
     {{3, 4}, {4, 3}, {2, 3}}},
    {"BishopDiagonalsInOrder",
     {{P::Bishop, true, 3, 3},
      {P::Pawn, true, 5, 5},
      {P::Pawn, true, 1, 5},
      {P::Pawn, true, 5, 1},
      {P::Pawn, true, 1, 1}},
     false,
     false,
     {},
     {},
     {{4, 4}, {2, 4}, {4, 2}, {2, 2}}},
    {"BishopLineEndsOnHoverTrapWhenTrapsCount",
     {{P::Bishop, true, 0, 0}},
     false,
     true,
     {},
     {{2, 2}},
     {{1, 1}, {2, 2}}},
    {"BishopLineIgnoresTrapsOtherwise",
     {{P::Bishop, true, 0, 0}},
     false,
     false,
     {},
     {{2, 2}},
     {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}}},
    {"KingNeighboursIgnoreTraps",
     {{P::King, true, 0, 0, true}},
     false,
     true,
     {},
     {{1, 1}},
     {{1, 0}, {1, 1}, {0, 1}}},
    {"KingNeighboursInOrder",
     {{P::King, true, 3, 3, true}},
     false,
     false,
     {},
     {},
     {{4, 3}, {4, 4}, {3, 4}, {2, 4}, {2, 2}, {4, 2}, {2, 3}, {3, 2}}},
    {"KingNeverOffersCastlingHere",
     {{P::King, true, 4, 0},
      {P::Tower, true, 7, 0},
      {P::Pawn, true, 3, 1},
      {P::Pawn, true, 4, 1},
      {P::Pawn, true, 5, 1},
      {P::Pawn, true, 3, 0}},
     false,
     false,
     {},
     {},
     {{5, 0}}},
    {"KnightInTheCorner", {{P::Knight, true, 0, 0}}, false, false, {}, {}, {{2, 1}, {1, 2}}},
    {"KnightJumpsOverPiecesInFixedOrder",
     {{P::Knight, true, 3, 3}, {P::Pawn, true, 3, 4}, {P::Pawn, true, 4, 3}, {P::Pawn, true, 5, 4}},
     false,
     false,
     {},
     {},
     {{5, 2}, {1, 2}, {1, 4}, {4, 1}, {2, 1}, {4, 5}, {2, 5}}},
    {"QueenDiagonalsThenVerticalThenHorizontal",
     {{P::Queen, true, 0, 0}, {P::Pawn, true, 2, 2}, {P::Pawn, true, 0, 2}, {P::Pawn, false, 2, 0}},
     false,
     false,
     {},
     {},
     {{1, 1}, {0, 1}, {1, 0}, {2, 0}}},
};

INSTANTIATE_TEST_SUITE_P(Board, MoveRules, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RuleCase>& param) {
                           // The case name becomes part of the test name, so googletest needs it
                           // to be unique and made of letters, digits and underscores only.
                           return std::string(param.param.name);
                         });

// The cells worked out by hand for ten pieces of a middle-game position (x from the
// left, y from the bottom), set against the board; the order is the cases' business above.
TEST(MoveRulesQueries, TheBoardOffersTheCellsWorkedOutByHand) {
  // The top text line is row 7 and the bottom one row 0. Capitals are white, small letters black,
  // a dot is an empty cell, and a star marks a piece that has already moved.
  auto parsed = perft::Position::Parse(
      "t . b q k . n t\n"
      "p p . . . p p p\n"
      ". . n p . . . .\n"
      ". . p . p* . B .\n"
      ". b . . P . . .\n"
      ". . N . . N . .\n"
      "P P P P . P P P\n"
      "T . B Q K . . T\n",
      "middle.txt");
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  const perft::Position& pos = *parsed;
  MatchFixture f;
  // Side is -1 for an empty cell, 0 for white and 1 for black. The moved mark is passed on as
  // well, since it takes the double step from the pawn on (4, 4).
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y)
      if (pos.At(x, y).side >= 0)
        f.Add(pos.At(x, y).type, pos.At(x, y).side == 0, x, y, pos.At(x, y).moved);
  f.Settle();
  // The text is only printed when a comparison fails. The cells must be listed by x and then by y,
  // because the offered cells are sorted that way first.
  struct Worked {
    const char* piece;
    int x, y;
    Coords cells;
  };
  // Take the knight on (5, 2). Of its eight jumps, (7, 1) and (3, 1) hold own pawns, (6, 4) the
  // own bishop and (4, 0) the own king. That leaves (3, 3), (6, 0) and (7, 3), which are free, and
  // (4, 4) with a black pawn to take.
  const Worked worked[] = {
      {"white knight: own bishop, pawns and king barred, takes the pawn",
       5,
       2,
       {{3, 3}, {4, 4}, {6, 0}, {7, 3}}},
      {"white bishop: up to the queen it takes, down to its own pawn",
       6,
       4,
       {{3, 7}, {4, 2}, {4, 6}, {5, 3}, {5, 5}, {7, 3}, {7, 5}}},
      {"white pawn blocked ahead, nothing to take", 4, 3, {}},
      {"white queen hemmed in but for one diagonal cell", 3, 0, {{4, 1}}},
      {"white king: two free neighbours, no castling in these rules", 4, 0, {{4, 1}, {5, 0}}},
      {"black bishop: takes the knight, two free cells", 1, 3, {{0, 2}, {0, 4}, {2, 2}}},
      {"black knight", 2, 5, {{0, 4}, {1, 7}, {3, 3}, {4, 6}}},
      {"black pawn that has moved, blocked", 4, 4, {}},
      {"black pawn not yet moved, away from home: its double step", 3, 5, {{3, 3}, {3, 4}}},
      {"black pawn whose double step lands on a piece", 2, 4, {{2, 3}}},
  };
  for (const Worked& w : worked) {
    Coords offered = MatchFixture::ToCoords(
        f.board->GetPossibleMoves(f.At(w.x, w.y), f.Cell(w.x, w.y), false, false));
    // Pairs compare by x first and then y, which gives (3, 3), (4, 4), (6, 0), (7, 3) for that
    // knight.
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, w.cells) << w.piece;
  }
}

// Two callers of the rules are held against each other, the live board and the move counter.
// Unlike the test above, nothing is sorted, so they must agree on the order as well.
TEST(MoveRulesQueries, TheBoardAndTheCounterAgreeOnEveryPieceOfAPosition) {
  auto parsed = perft::Position::Parse(
      "t . b q k . n t\n"
      "p p . . . p p p\n"
      ". . n p . . . .\n"
      ". . p . p* . B .\n"
      ". b . . P . . .\n"
      ". . N . . N . .\n"
      "P P P P . P P P\n"
      "T . B Q K . . T\n",
      "middle.txt");
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  const perft::Position& pos = *parsed;
  MatchFixture f;
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y)
      if (pos.At(x, y).side >= 0)
        f.Add(pos.At(x, y).type, pos.At(x, y).side == 0, x, y, pos.At(x, y).moved);
  f.Settle();
  int compared = 0;
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) {
      if (pos.At(x, y).side < 0) continue;
      // A fresh list for each piece, so that no cells are carried over from the one before.
      grid::CellList expected;
      perft::PieceMoves(pos, x, y, expected);
      Coords want;
      for (const grid::CellCoord& c : expected) want.emplace_back(c.x, c.y);
      EXPECT_EQ(
          MatchFixture::ToCoords(f.board->GetPossibleMoves(f.At(x, y), f.Cell(x, y), false, false)),
          want)
          << "piece at " << x << ", " << y;
      ++compared;
    }
  // The position holds 6 + 5 + 2 + 3 + 2 + 2 + 7 + 5 pieces from the top row down. The total
  // guards against a loop that skips pieces and so passes without comparing them.
  EXPECT_EQ(compared, 32);
}

TEST(MoveRulesQueries, APieceWithNoCellGetsNothing) {
  MatchFixture f;
  PieceBase* tower = f.Place(P::Tower, true, 0, 0);
  EXPECT_TRUE(f.board->GetPossibleMoves(tower, nullptr, false, false).empty());
  EXPECT_TRUE(f.board->GetPossibleMoves(nullptr, f.Cell(0, 0), false, false).empty());
  f.Order(tower, 0, 7);
  // Once the tower is under way it belongs to no cell. Its position is therefore null, and
  // highlighting its moves has to give an empty list instead of failing on that null.
  f.runner.Step();
  ASSERT_TRUE(tower->IsMoving());
  EXPECT_EQ(f.board->GetPiecePosition(tower), nullptr);
  EXPECT_TRUE(f.board->HighlightPossibleMove(tower).empty());
  EXPECT_FALSE(f.board->IsValideCell(8, 0, tower, true, false));
  EXPECT_FALSE(f.board->IsValideCell(0, -1, tower, true, false));
}

TEST(BoardGrid, BuildsNamedCellsDrawnInReverseAndMirroredFromBlack) {
  for (bool fromBlack : {false, true}) {
    Scene scene;
    // Init builds the cells from the template with this name, so it has to be registered first.
    scene.templates().Register("cell", [](Scene& s, Node* parent) {
      Node* n = s.CreateNode("cell", parent);
      n->AddComponent<BoardCell>();
      return n;
    });
    Node* b = scene.CreateNode("board");
    // Eight cells across 800 units are 100 wide, and positions count from the middle of the board:
    // the first centre is at -400 + 50 = -350, the last at 350.
    b->rect.size = {800.0f, 800.0f};
    auto& board = b->AddComponent<Board>();
    board._boardCellTemplate = "cell";
    board.Init(fromBlack);
    board.Init(fromBlack);  // a second call builds nothing
    ASSERT_EQ(b->ChildCount(), 64u);
    // The children run from (7, 7) down to (0, 0), so a child index is not a cell index; look
    // cells up through Cell.
    EXPECT_EQ(b->Child(0)->name, "Cell_7_7");
    EXPECT_EQ(b->Child(63)->name, "Cell_0_0");
    EXPECT_EQ(board.Cell(3, 0)->node().name, "Cell_3_0");
    const Vec3 origin = board.Cell(0, 0)->node().localPosition;
    // Seen from black only y changes sign. Column 0 stays on the left, as the check of x on (7, 0)
    // confirms for both views.
    EXPECT_EQ(origin, (fromBlack ? Vec3{-350, 350, 0} : Vec3{-350, -350, 0}));
    EXPECT_EQ(board.Cell(7, 0)->node().localPosition.x, 350.0f);
    EXPECT_EQ(board.Cell(8, 0), nullptr);
    EXPECT_EQ(board.Cell(0, -1), nullptr);
  }
}

}  // namespace
}  // namespace tavlo::testing
