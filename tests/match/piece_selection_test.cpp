// Selection and highlighting, crowns that change how the king moves, and where new
// pieces wait.
#include <gtest/gtest.h>

#include <algorithm>

#include "match_fixture.h"

namespace tavlo::testing {
namespace {

using P = PieceType;

// These tests place pieces on a MatchFixture board, give orders and advance the runner, then check
// what selecting, queueing, crowns and spawning leave behind. Pieces answer over frames, so an
// order is followed by StepUntilStill and, where needed, by enough seconds to outlast the
// cooldown. TintRecorder is a colour target that keeps the last colour it was given. Attached to
// an enemy's targeted node, it lets a test read the tint a selection sends there.
class TintRecorder : public Component, public ColorTarget {
 public:
  Color color = Color::Clear();
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
};

TEST(PieceSelection, HighlightsDestinationsMarksEnemiesAndListensToTheirTaps) {
  MatchFixture f;
  PieceBase* tower = f.Place(P::Tower, true, 0, 0);
  PieceBase* enemy = f.Place(P::Pawn, false, 0, 2);
  auto& marker = enemy->OnBeingTargeted()->AddComponent<TintRecorder>();
  const Color main{0.1f, 0.6f, 0.3f, 1.0f};
  tower->SetSelectionColors(main);
  std::vector<std::pair<int, int>> taps;
  tower->cellClickHandler = [&](PieceBase*, BoardCell* c) { taps.emplace_back(c->x, c->y); };

  tower->Select();
  EXPECT_TRUE(tower->IsSelected());
  // The enemy pawn at (0,2) ends the column but can be taken, so the column gives two cells and
  // the free row seven.
  EXPECT_EQ(MatchFixture::ToCoords(tower->PossibleMoves()),
            (Coords{{0, 1}, {0, 2}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}}));
  EXPECT_EQ(f.Cell(0, 1)->Tint(), main);
  EXPECT_EQ(f.Cell(1, 1)->Tint(), Color::White());
  EXPECT_TRUE(enemy->OnBeingTargeted()->activeSelf());
  EXPECT_EQ(marker.color, main);

  f.Cell(3, 0)->OnClick();
  f.Cell(3, 3)->OnClick();  // not a destination
  // The cell (3,3) is on neither the row nor the column of the tower, so its click must not reach
  // the handler.
  EXPECT_EQ(taps, (Coords{{3, 0}}));

  tower->UnSelect(false);
  EXPECT_TRUE(tower->PossibleMoves().empty());
  EXPECT_EQ(f.Cell(0, 1)->Tint(), Color::White());
  EXPECT_FALSE(enemy->OnBeingTargeted()->activeSelf());
  f.Cell(3, 0)->OnClick();
  // Unselecting must also stop listening to the cells: the same click that counted before adds
  // nothing now.
  EXPECT_EQ(taps.size(), 1u);
}

TEST(PieceSelection, TheTintFollowsTheCooldownAndTheListFollowsTheBoard) {
  MatchFixture f;
  PieceBase* tower = f.Place(P::Tower, true, 0, 0);
  tower->SetSelectionColors({1.0f, 0.0f, 0.0f, 1.0f});
  // The move is made just to start the cooldown, so that the selection below happens while the
  // tower rests.
  f.Order(tower, 0, 1);
  f.StepUntilStill(tower);
  ASSERT_TRUE(tower->IsCoolingDown());
  tower->Select();
  // While the tower rests the tint keeps its red but has alpha 0.3; after the cooldown it returns
  // to the full 1.0 without a new Select.
  EXPECT_EQ(f.Cell(0, 2)->Tint(), (Color{1.0f, 0.0f, 0.0f, 0.3f}));
  f.runner.StepSeconds(2.1);
  EXPECT_EQ(f.Cell(0, 2)->Tint(), (Color{1.0f, 0.0f, 0.0f, 1.0f}));
  // A piece arriving on the line shortens it at the next frame.
  f.Place(P::Pawn, true, 0, 4);
  f.runner.Step();
  // From (0,1) the open board gave 14 cells. The own pawn at (0,4) leaves (0,2) and (0,3) above,
  // and cuts off its own cell and those beyond.
  EXPECT_EQ(tower->PossibleMoves().size(), 10u);  // two up, one down, seven right
  EXPECT_EQ(f.Cell(0, 5)->Tint(), Color::White());
}

TEST(PieceSelection, AQueuedOrderIsGivenWhenTheCooldownEnds) {
  MatchFixture f;
  PieceBase* tower = f.Place(P::Tower, true, 0, 0);
  f.Order(tower, 0, 1);
  f.StepUntilStill(tower);
  std::vector<BoardCell*> given;
  tower->cellClickHandler = [&](PieceBase*, BoardCell* c) { given.push_back(c); };
  tower->QueueMove(f.Cell(0, 5));
  f.Cell(0, 5)->ShowCommanderOrder(true);
  f.runner.StepSeconds(1.0);
  EXPECT_TRUE(given.empty());
  // The two steps add up to 2.1 seconds, past the tower's 2 second cooldown; after the first one
  // the order must still be held back.
  f.runner.StepSeconds(1.1);
  EXPECT_EQ(given, (std::vector<BoardCell*>{f.Cell(0, 5)}));
  // The order leaves the queue once it is handed over, so it cannot be given twice.
  EXPECT_EQ(tower->QueuedMove(), nullptr);
}

TEST(PieceCrowns, AHorsemanKingMovesAsAKnightAndIsNeverIntercepted) {
  MatchFixture f;
  f.white->skill = Skill::Horseman;
  PieceBase* king = f.Add(P::King, true, 4, 0);
  f.Settle();
  king->SetOwner(f.white);
  EXPECT_EQ(king->Type(), P::King);
  // The crown changes the movement pattern but not the identity: code that asks for Type still
  // finds a king.
  EXPECT_EQ(king->MoveType(), P::Knight);
  // The pawn stands on the straight line from (4,0) to (4,4). The king must arrive without being
  // stopped by it and without taking it.
  f.Place(P::Pawn, false, 4, 2);
  f.Order(king, 4, 4);
  f.StepUntilStill(king);
  EXPECT_EQ(f.At(4, 4), king);
  EXPECT_TRUE(f.black->removed.empty());
}

TEST(PieceCrowns, AMadKingDrawsANewPatternAfterEveryArrival) {
  MatchFixture f;
  // Fixed seeds make the drawn patterns the same on each run, so the check for variety below
  // cannot fail by chance.
  f.scene.random().Seed(7, 8);
  f.white->skill = Skill::Mad;
  PieceBase* king = f.Place(P::King, true, 4, 0);
  std::vector<P> drawn;
  for (int y : {1, 2, 3, 4, 5, 6}) {
    // Without this the king would still be resting from the previous arrival when the next order
    // comes.
    king->CancelCooldown();
    f.Order(king, 4, y);
    f.StepUntilStill(king);
    drawn.push_back(king->MoveType());
  }
  EXPECT_EQ(king->Type(), P::King);
  std::sort(drawn.begin(), drawn.end());
  // std::unique drops only neighbouring duplicates, hence the sort before it. The distance to its
  // result is the number of distinct patterns among the six draws, and it must be at least two.
  EXPECT_GT(std::unique(drawn.begin(), drawn.end()) - drawn.begin(), 1);
}

TEST(PieceSpawn, NewPiecesWaitAtTheirSidesSpawnPoint) {
  MatchFixture f;
  PieceBase* w = f.Add(P::Pawn, true, 0, 1);
  PieceBase* b = f.Add(P::Pawn, false, 0, 6);
  f.runner.Step();
  EXPECT_EQ(w->node().WorldPosition(), f.board->BottomSpawnPoint());
  EXPECT_EQ(b->node().WorldPosition(), f.board->TopSpawnPoint());
  // A waiting piece holds no cell yet, even though Add was given the coordinates of one.
  EXPECT_EQ(f.board->GetPiecePosition(w), nullptr);
}

TEST(PieceValue, AKingIsWorthThreeInADestructionLevel) {
  MatchFixture f;
  PieceBase* king = f.Place(P::King, false, 4, 7);
  king->_startegicValue = 100.0f;
  EXPECT_EQ(king->GetStartegicValue(), 100.0f);
  // The objective is read when the value is asked for: the same king drops from 100 to 3 with no
  // frame in between.
  f.clock->objective = GameObjective::Destruction;
  EXPECT_EQ(king->GetStartegicValue(), 3.0f);
}

}  // namespace
}  // namespace tavlo::testing
