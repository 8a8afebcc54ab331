// What the opponent plays on small fixed positions, and how it picks among scored moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "engine/core/random.h"
#include "opponent/decision.h"
#include "opponent/opponent_board.h"

namespace tavlo::testing {
namespace {

constexpr bool kWhite = true;
constexpr bool kBlack = false;

bool At(const std::optional<Move>& m, int x, int y) {
  return m && m->Destination->x == x && m->Destination->y == y;
}

TEST(Decision, TakesAFreeQueen) {
  OpponentBoard b;
  PieceBase* tower = b.Put(PieceType::Tower, kBlack, 0, 7);
  b.Put(PieceType::Pawn, kBlack, 5, 6);
  b.Put(PieceType::Queen, kWhite, 0, 3);
  b.Settle();
  const std::optional<Move> m = b.Decide();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->PieceToMove, tower);
  EXPECT_TRUE(At(m, 0, 3));
}

// A black tower on the bishop's diagonal moves to a cell the bishop does not reach. The
// human's pieces count as attackers while ready or within 1.5 s of being ready; one that
// cools down longer cannot answer in time, and the opponent pushes its pawn instead.
TEST(Decision, SavesAnAttackedPieceWhenTheAttackerCanStrike) {
  struct Case {
    float attackerCooldown;
    bool flees;
  };
  for (const Case& c : {Case{0.0f, true}, Case{1.0f, true}, Case{2.0f, false}}) {
    SCOPED_TRACE(c.attackerCooldown);
    OpponentBoard b;
    PieceBase* tower = b.Put(PieceType::Tower, kBlack, 0, 7);
    PieceBase* pawn = b.Put(PieceType::Pawn, kBlack, 7, 6);
    PieceBase* bishop = b.Put(PieceType::Bishop, kWhite, 3, 4);
    b.Settle();
    bishop->SetStats(bishop->Speed(), c.attackerCooldown);
    bishop->CmdStartCooldown();
    const std::optional<Move> m = b.Decide();
    ASSERT_TRUE(m);
    if (!c.flees) {
      EXPECT_EQ(m->PieceToMove, pawn);
      continue;
    }
    EXPECT_EQ(m->PieceToMove, tower);
    // Nowhere on the bishop's diagonals.
    const int dx = m->Destination->x - 3, dy = m->Destination->y - 4;
    EXPECT_NE(dx * dx, dy * dy) << m->Destination->x << "," << m->Destination->y;
  }
}

TEST(Decision, SeeksABonusTrapAndAvoidsAHarmfulOne) {
  {
    OpponentBoard b;
    b.Put(PieceType::Tower, kBlack, 0, 7);
    b.Settle();
    b.AddTrap(0, 4, /*onHover=*/false, /*onLand=*/true)->_isBonus = true;
    // Every other move of the lone tower scores 0; the bonus adds 8.
    EXPECT_FLOAT_EQ(b.WeightOf(b.At(0, 7), 0, 4, /*detectTraps=*/true), 8.0f);
    EXPECT_TRUE(At(b.Decide(100, /*detectTraps=*/true), 0, 4));
  }
  // A knight to take, on a cell with a harmful trap: taken when traps are not looked at,
  // left alone when they are (the trap costs 100 x the tower's value).
  for (bool detect : {false, true}) {
    SCOPED_TRACE(detect);
    OpponentBoard b;
    PieceBase* tower = b.Put(PieceType::Tower, kBlack, 0, 7);
    b.Put(PieceType::Knight, kWhite, 0, 3);
    b.Settle();
    b.AddTrap(0, 3, /*onHover=*/false, /*onLand=*/true);
    EXPECT_FLOAT_EQ(b.WeightOf(tower, 0, 3, detect) < 0.0f, detect);
    const std::optional<Move> m = b.Decide(100, detect);
    ASSERT_TRUE(m);
    EXPECT_EQ(At(m, 0, 3), !detect);
  }
  // A spent trap is harmless again.
  {
    OpponentBoard b;
    PieceBase* tower = b.Put(PieceType::Tower, kBlack, 0, 7);
    b.Put(PieceType::Knight, kWhite, 0, 3);
    b.Settle();
    b.AddTrap(0, 3, false, true)->DeactivateTrap();
    EXPECT_GT(b.WeightOf(tower, 0, 3, true), 0.0f);
  }
}

// The opponent never stalls the match on a position without a move worth playing: it
// answers none and waits for its next decision.
TEST(Decision, NoMoveToPlay) {
  {
    SCOPED_TRACE("blocked pawn: no legal move at all");
    OpponentBoard b;
    b.Put(PieceType::Pawn, kBlack, 0, 6);
    b.Put(PieceType::Pawn, kWhite, 0, 5);
    b.Settle();
    EXPECT_TRUE(b.BlackMoves().empty());
    EXPECT_FALSE(b.Decide());
  }
  {
    SCOPED_TRACE("every piece cooling down");
    OpponentBoard b;
    PieceBase* tower = b.Put(PieceType::Tower, kBlack, 0, 7);
    b.Settle();
    tower->CmdStartCooldown();
    EXPECT_FALSE(b.Decide());
  }
  {
    SCOPED_TRACE("a lone king: every move costs 1");
    OpponentBoard b;
    b.Put(PieceType::King, kBlack, 4, 7);
    b.Settle();
    EXPECT_FALSE(b.BlackMoves().empty());
    EXPECT_FALSE(b.Decide(100));
    EXPECT_FALSE(b.Decide(-1));
  }
}

TEST(Decision, PicksTheSecondMoveOfTwoOrThreeWhenNotTakingTheBest) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    Random game(seed);
    // A threshold below every draw: never the best.
    EXPECT_EQ(PickMoveIndex(2, 1, -1, game), 1u);
    EXPECT_EQ(PickMoveIndex(3, 1, -1, game), 1u);
    EXPECT_EQ(PickMoveIndex(1, 1, -1, game), 0u);
  }
}

TEST(Decision, PickRanges) {
  Random game(11);
  std::set<size_t> runnersUp, best;
  for (int i = 0; i < 400; ++i) {
    const size_t j = PickMoveIndex(10, 1, -1, game);
    EXPECT_GE(j, 1u);
    EXPECT_LT(j, 5u);  // [1, 10 div 2)
    runnersUp.insert(j);
    const size_t k = PickMoveIndex(10, 3, 100, game);
    EXPECT_LT(k, 3u);  // always one of the three best
    best.insert(k);
  }
  EXPECT_EQ(runnersUp, (std::set<size_t>{1, 2, 3, 4}));
  EXPECT_EQ(best, (std::set<size_t>{0, 1, 2}));
}

// The pick follows the decision's weights: with a one-in-two chance of the best move, a
// seeded run of many decisions plays the single best move about half the time, and
// otherwise only moves of the upper half of the list, several of them.
TEST(Decision, ManyDecisionsFollowTheirWeights) {
  OpponentBoard b;
  PieceBase* tower = b.Put(PieceType::Tower, kBlack, 0, 7);
  b.Put(PieceType::Knight, kBlack, 6, 7);
  b.Put(PieceType::Pawn, kBlack, 3, 6);
  b.Put(PieceType::Queen, kWhite, 0, 2);  // free for the tower: the one best move
  b.Settle();
  std::vector<Move> ranked = b.BlackMoves();
  std::vector<float> weights;
  for (const Move& m : ranked)
    weights.push_back(b.WeightOf(m.PieceToMove, m.Destination->x, m.Destination->y));
  std::sort(weights.begin(), weights.end(), std::greater<>());
  ASSERT_GE(weights.size(), 8u);
  ASSERT_GT(weights[0], weights[1]) << "one best move";
  constexpr int kRuns = 1000;
  int best = 0;
  std::set<std::pair<int, int>> others;
  for (int seed = 1; seed <= kRuns; ++seed) {
    const std::optional<Move> m = b.Decide(50, false, static_cast<uint64_t>(seed));
    ASSERT_TRUE(m);
    const float w = b.WeightOf(m->PieceToMove, m->Destination->x, m->Destination->y);
    if (m->PieceToMove == tower && At(m, 0, 2)) {
      ++best;
      continue;
    }
    // Below the first, within [1, n div 2) of the list sorted best first.
    const auto rank = std::count_if(weights.begin(), weights.end(), [&](float v) { return v > w; });
    EXPECT_GE(rank, 1);
    EXPECT_LT(static_cast<size_t>(rank), weights.size() / 2) << "weight " << w;
    others.insert({m->Destination->x * 10 + m->Destination->y, static_cast<int>(rank)});
  }
  // r in 0..99 at most 50: 51 chances in 100.
  EXPECT_GT(best, kRuns * 44 / 100);
  EXPECT_LT(best, kRuns * 58 / 100);
  EXPECT_GE(others.size(), 3u) << "the runner-ups are drawn, not always the same one";
}

TEST(Decision, SameSeedSamePick) {
  OpponentBoard b;
  b.Put(PieceType::Tower, kBlack, 0, 7);
  b.Put(PieceType::Knight, kBlack, 4, 7);
  b.Settle();
  for (uint64_t seed : {3u, 4u, 5u}) {
    const std::optional<Move> first = b.Decide(50, false, seed);
    const std::optional<Move> again = b.Decide(50, false, seed);
    ASSERT_TRUE(first && again);
    EXPECT_EQ(first->Destination, again->Destination);
  }
}

}  // namespace
}  // namespace tavlo::testing
