// The timing x-ray as a pure function: positions worked by hand, with cooldowns left
// and travelling pieces that a match cannot set up on demand.
#include <gtest/gtest.h>

#include "match/view/timing_xray.h"

namespace tavlo::xray {
namespace {

using P = PieceType;

PieceState Piece(P type, bool white, int x, int y, float speed, float cooldown = 1.0f,
                 float readyIn = 0.0f) {
  PieceState s;
  s.moveType = type;
  s.white = white;
  s.x = x;
  s.y = y;
  s.speed = speed;
  s.cooldown = cooldown;
  s.readyIn = readyIn;
  s.hasMovedOnce = true;
  return s;
}

TEST(TimingXray, TimesAreDistanceOverSpeedAfterTheCooldownLeft) {
  Position pos;
  pos.Add(Piece(P::Bishop, true, 2, 0, 200.0f, 1.0f, 0.5f));
  grid::CellList lit;
  lit.Add(5, 3);
  lit.Add(3, 1);
  Result r;
  Compute(pos, 0, lit, r);
  ASSERT_EQ(r.count, 2);
  EXPECT_NEAR(r.Find(5, 3)->seconds, 0.5f + 3.0f * 1.41421356f / 2.0f, 1e-4f);
  EXPECT_NEAR(r.Find(3, 1)->seconds, 0.5f + 1.41421356f / 2.0f, 1e-4f);
  EXPECT_FALSE(r.Find(5, 3)->enemyFirst || r.Find(5, 3)->threatened);
}

// One table: an enemy that is sooner, one that could strike while the piece rests, one
// that is too slow for either, one blocked by a piece in its line.
TEST(TimingXray, EnemyFirstAndThreatFollowTheRulesAndTheClock) {
  struct Case {
    const char* what;
    PieceState enemy;
    bool blockerAt_0_5 = false;  // a white pawn standing in the enemy tower's line
    bool first, threat;
  };
  // White tower at (0,0), three cells a second, 2 s of cooldown; destination (0,3) is
  // reached in 1 s and left at the earliest at 3 s.
  const Case cases[] = {
      {"a tower along the row, faster", Piece(P::Tower, false, 6, 3, 1000.0f), false, true, false},
      {"a tower along the row, in time to strike", Piece(P::Tower, false, 7, 3, 400.0f), false,
       false, true},
      {"a tower along the row, too late", Piece(P::Tower, false, 7, 3, 200.0f), false, false,
       false},
      {"a resting tower, ready after the piece has gone",
       Piece(P::Tower, false, 7, 3, 1000.0f, 1.0f, 2.5f), false, false, false},
      {"a tower down the column, blocked", Piece(P::Tower, false, 0, 7, 1000.0f), true, false,
       false},
      {"a pawn one diagonal off: it cannot step there, it can take there",
       Piece(P::Pawn, false, 1, 4, 100.0f), false, false, true},
      {"a knight on its way: ready when it lands and has rested",
       [] {
         PieceState k = Piece(P::Knight, false, 2, 4, 1000.0f, 1.0f, 1.5f);
         k.travelling = true;
         return k;
       }(),
       false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Position pos;
    pos.Add(Piece(P::Tower, true, 0, 0, 300.0f, 2.0f));
    pos.Add(c.enemy);
    if (c.blockerAt_0_5) pos.Add(Piece(P::Pawn, true, 0, 5, 100.0f));
    if (c.enemy.travelling) pos.reserved[static_cast<size_t>(c.enemy.y * 8 + c.enemy.x)] = 1;
    grid::CellList lit;
    lit.Add(0, 3);
    Result r;
    Compute(pos, 0, lit, r);
    ASSERT_EQ(r.count, 1);
    EXPECT_NEAR(r.cells[0].seconds, 1.0f, 1e-4f);
    EXPECT_EQ(r.cells[0].enemyFirst, c.first);
    EXPECT_EQ(r.cells[0].threatened, c.threat);
  }
}

TEST(TimingXray, OwnCellsAreLeftOutAndABadSelectionGivesNothing) {
  Position pos;
  pos.Add(Piece(P::King, true, 4, 0, 300.0f));
  pos.Add(Piece(P::Tower, true, 7, 0, 300.0f));  // the castling tower, lit for the king
  grid::CellList lit;
  lit.Add(7, 0);
  lit.Add(4, 1);
  Result r;
  Compute(pos, 0, lit, r);
  ASSERT_EQ(r.count, 1);
  EXPECT_EQ(r.Find(7, 0), nullptr);
  Compute(pos, 5, lit, r);
  EXPECT_EQ(r.count, 0);
}

}  // namespace
}  // namespace tavlo::xray
