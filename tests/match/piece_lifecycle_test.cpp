// Travel, capture, interception, cooldown and promotion, stepped frame by frame on the
// match's logic clock.
#include <gtest/gtest.h>

#include "match_fixture.h"

namespace tavlo::testing {
namespace {

using P = PieceType;

float WorldY(PieceBase* p) {
  return p->node().WorldPosition().y;
}
// Row centres: cell (x, y) sits at 100 * y - 350.
constexpr float RowY(float row) {
  // A fractional row gives a point between two centres: RowY(1.8f) is 180 - 350 = -170.
  return 100.0f * row - 350.0f;
}

// Keeps the position of each reported interception, so a test can check both how many there were
// and where.
class TestEffects : public EffectHooks {
 public:
  std::vector<Vec3> intercepts;
  void Intercept(Vec3 at) override { intercepts.push_back(at); }
};

TEST(PieceTravel, TakesDistanceOverSpeedOnTheLogicClock) {
  MatchFixture f;
  PieceBase* tower = f.Place(P::Tower, true, 0, 0);
  // The order itself reserves the target and empties the old cell; both checks below run before
  // any frame is stepped.
  f.Order(tower, 0, 2);  // 200 units at 300 per second: 2/3 s
  EXPECT_TRUE(f.Cell(0, 2)->IsTargeted());
  EXPECT_EQ(f.At(0, 0), nullptr);
  // In 0.6 s the tower covers 180 of the 200 units, which is row 1.8. Three more frames bring it
  // to 0.7 s, just past the 0.667 s the move takes.
  f.runner.Step(18);  // 0.6 s
  EXPECT_TRUE(tower->IsMoving());
  EXPECT_NEAR(WorldY(tower), RowY(1.8f), 0.01f);
  EXPECT_EQ(f.At(0, 2), nullptr);  // a travelling piece is nobody's occupant
  f.runner.Step(3);
  EXPECT_FALSE(tower->IsMoving());
  EXPECT_EQ(f.At(0, 2), tower);
  EXPECT_FALSE(f.Cell(0, 2)->IsTargeted());
  EXPECT_TRUE(tower->HasMovedOnce());
  EXPECT_FLOAT_EQ(WorldY(tower), RowY(2));
}

TEST(PieceTravel, ALateOrderCatchesUpFromItsOrderTime) {
  MatchFixture f;
  PieceBase* tower = f.Place(P::Tower, true, 0, 0);
  // After one frame the move is 0.533 s old by its order time, so the tower is 160 units along, at
  // row 1.6. The remaining 40 units take 0.133 s, or four frames, and five are stepped.
  f.Order(tower, 0, 2, /*lateBy=*/0.5);
  f.runner.Step();  // (0.5 + 1/30) of 2/3 s: 80 % of the way
  EXPECT_NEAR(WorldY(tower), RowY(1.6f), 0.01f);
  f.runner.Step(5);
  EXPECT_EQ(f.At(0, 2), tower);
}

TEST(PieceTravel, AStoppedClockFreezesTravelAndCooldown) {
  MatchFixture f;
  PieceBase* tower = f.Place(P::Tower, true, 0, 0);
  PieceBase* knight = f.Place(P::Knight, true, 5, 0);
  // The knight moves first so that a cooldown is already running while the tower travels.
  f.Order(knight, 6, 2);
  f.StepUntilStill(knight);
  f.Order(tower, 0, 4);
  f.runner.Step(15);
  const float y = WorldY(tower);
  const float cooldown = knight->CooldownTimer();
  ASSERT_GT(cooldown, 0.0f);
  f.clock->timeScale = 0.0f;
  // Three seconds would be enough to finish both the cooldown and the 250 units the tower still
  // has to go, so any use of engine time would show here.
  f.runner.StepSeconds(3.0);
  EXPECT_EQ(WorldY(tower), y);
  EXPECT_EQ(knight->CooldownTimer(), cooldown);
  f.clock->timeScale = 1.0f;
  // The tower needs another 0.83 s from where it stopped, so one second is enough if the clock
  // resumes without a jump.
  f.runner.StepSeconds(1.0);
  EXPECT_EQ(f.At(0, 4), tower);
}

TEST(PieceTravel, PlacementWhilePausedReservesNothingAndCountsForNothing) {
  MatchFixture f;
  PieceBase* pawn = f.Add(P::Pawn, true, 3, 1);
  f.runner.Step();
  f.clock->paused = true;
  // The order sends the pawn to the cell it was added on, which is how a piece is put in its place
  // during a pause.
  f.Order(pawn, 3, 1);
  EXPECT_FALSE(f.Cell(3, 1)->IsTargeted());
  f.StepUntilStill(pawn);
  f.clock->paused = false;
  EXPECT_EQ(f.At(3, 1), pawn);
  EXPECT_FALSE(pawn->HasMovedOnce());
  EXPECT_FALSE(pawn->IsCoolingDown());
  // Both steps are offered, so the pawn still counts as unmoved after the placement.
  EXPECT_EQ(MatchFixture::ToCoords(f.board->GetPossibleMoves(pawn, f.Cell(3, 1), false, false)),
            (Coords{{3, 2}, {3, 3}}));
}

TEST(PieceTravel, AZeroLengthMoveEndsAtOnceWithoutArrival) {
  MatchFixture f;
  PieceBase* tower = f.Place(P::Tower, true, 0, 0);
  // The placement may log a distance too; clearing first makes sure that the line found comes from
  // this order.
  f.runner.log().Clear();
  f.Order(tower, 0, 0);
  EXPECT_TRUE(f.runner.log().Contains("--dis 0 => "));
  EXPECT_FALSE(tower->IsMoving());
  EXPECT_FALSE(tower->IsCoolingDown());
  EXPECT_FALSE(f.Cell(0, 0)->IsTargeted());
  EXPECT_EQ(f.At(0, 0), tower);
}

TEST(PieceCapture, OnArrivalTheEnemyIsTakenAndTheCooldownStarts) {
  MatchFixture f;
  PieceBase* tower = f.Place(P::Tower, true, 0, 0);
  PieceBase* pawn = f.Place(P::Pawn, false, 0, 5);
  // The pawn is destroyed during the test, so its end is watched through a handle, which turns
  // false, and not through the raw pointer.
  Handle<PieceBase> taken(pawn);
  // Attached after the placement, so the recorded events belong to the capturing move alone.
  auto& anim = tower->node().AddComponent<TestAnimator>();
  tower->_animator = &anim;
  f.Order(tower, 0, 5);
  ASSERT_TRUE(f.StepUntilStill(tower));
  EXPECT_EQ(f.At(0, 5), tower);
  EXPECT_EQ(f.black->removed, (std::vector<std::string>{"Pawn0black"}));
  EXPECT_TRUE(f.runner.log().Contains("Tower0white take Pawn0black"));
  // The tolerance leaves room for one frame, 0.033 s, to have run off the timer already.
  EXPECT_NEAR(tower->CooldownTimer(), 2.0f, 0.05f);
  EXPECT_EQ(anim.events,
            (std::vector<std::string>{"IsSelected=true", "TakePiece", "IsSelected=false"}));
  // The dying piece leaves after half a second of engine time, even with the clock stopped.
  f.clock->timeScale = 0.0f;
  ASSERT_TRUE(taken);
  f.runner.StepSeconds(0.55);
  EXPECT_FALSE(taken);
  EXPECT_EQ(f.At(0, 5), tower);
}

TEST(PieceCapture, LandingOnOwnPieceIsWarnedAndAccepted) {
  MatchFixture f;
  PieceBase* tower = f.Place(P::Tower, true, 0, 0);
  f.Place(P::Pawn, true, 0, 3);
  f.Order(tower, 0, 3);
  f.StepUntilStill(tower);
  EXPECT_TRUE(f.runner.log().Contains(LogLevel::Warning, "landing on our own piece !"));
  EXPECT_EQ(f.At(0, 3), tower);
  EXPECT_TRUE(f.white->removed.empty());
}

TEST(PieceInterception, AnEnemyOnThePathStopsAndIsTaken) {
  MatchFixture f;
  auto& fx = f.scene.CreateNode("fx")->AddComponent<TestEffects>();
  PieceBase* tower = f.Place(P::Tower, true, 0, 0);
  f.Place(P::Pawn, false, 0, 4);
  f.Order(tower, 0, 7);
  ASSERT_TRUE(f.StepUntilStill(tower));
  // The tower stops where it met the pawn and does not go on to (0, 7), so the reservation there
  // has to be given up.
  EXPECT_EQ(f.At(0, 4), tower);
  EXPECT_FALSE(f.Cell(0, 7)->IsTargeted());
  EXPECT_EQ(f.black->removed, (std::vector<std::string>{"Pawn0black"}));
  ASSERT_EQ(fx.intercepts.size(), 1u);
  EXPECT_EQ(fx.intercepts[0], (Vec3{-350, RowY(4), 0}));
}

TEST(PieceInterception, KnightsAndOwnPiecesAreNeverStopped) {
  for (bool knight : {true, false}) {
    MatchFixture f;
    PieceBase* mover = f.Place(knight ? P::Knight : P::Tower, true, 0, 0);
    // The pawn's colour is the opposite of the flag: black against the white knight, white beside
    // the white tower. In both runs the mover passes over row 4 and leaves the pawn standing.
    f.Place(P::Pawn, !knight, 0, 4);  // an enemy for the knight, an own piece for the tower
    f.Order(mover, 0, 7);
    ASSERT_TRUE(f.StepUntilStill(mover));
    EXPECT_EQ(f.At(0, 7), mover);
    EXPECT_NE(f.At(0, 4), nullptr);
    EXPECT_TRUE(f.black->removed.empty());
  }
}

TEST(PieceInterception, ACellAnotherPieceIsGoingToIsPassedOver) {
  MatchFixture f;
  PieceBase* slow = f.Place(P::Tower, true, 3, 4);
  PieceBase* fast = f.Place(P::Tower, true, 0, 0);
  f.Place(P::Pawn, false, 0, 4);
  // 300 units at 30 per second take 10 s, while the fast tower crosses row 4 after 1.33 s and
  // arrives after 2.33 s. The cell is thus still reserved when it passes.
  slow->SetStats(30.0f, 2.0f);
  f.Order(slow, 0, 4);  // reserves (0, 4) for 10 s
  f.Order(fast, 0, 7);
  ASSERT_TRUE(f.StepUntilStill(fast));
  EXPECT_EQ(f.At(0, 7), fast);
  // About 7.7 s, or 230 frames, of the slow move are left, hence the larger limit.
  ASSERT_TRUE(f.StepUntilStill(slow, 400));
  EXPECT_EQ(f.At(0, 4), slow);
  EXPECT_EQ(f.black->removed, (std::vector<std::string>{"Pawn0black"}));
}

TEST(PieceCooldown, AWhitePieceCoolingDownIgnoresOrdersUntilItEnds) {
  MatchFixture f;
  PieceBase* tower = f.Place(P::Tower, true, 0, 0);
  f.Order(tower, 0, 1);
  f.StepUntilStill(tower);
  ASSERT_TRUE(tower->IsCoolingDown());
  f.runner.StepSeconds(1.0);
  // One of the two seconds has passed, so the text shows the time left and the fill is half.
  EXPECT_EQ(tower->CooldownTimerText(), "1.0");
  EXPECT_NEAR(tower->TimerFill(), 0.5f, 0.05f);
  EXPECT_TRUE(tower->_cooldownDisplay->activeSelf());
  f.Order(tower, 0, 5);
  f.runner.Step();
  EXPECT_FALSE(tower->IsMoving());
  // Together with the frame above, 2.13 s have passed since the cooldown began, just over its 2 s.
  f.runner.StepSeconds(1.1);
  EXPECT_FALSE(tower->IsCoolingDown());
  EXPECT_EQ(tower->TimerFill(), 0.0f);
  EXPECT_FALSE(tower->_cooldownDisplay->activeSelf());
  f.Order(tower, 0, 5);
  f.runner.Step();
  EXPECT_TRUE(tower->IsMoving());
}

TEST(PieceCooldown, ABlackPieceIsRedirectedAndMovesWhileCooling) {
  MatchFixture f;
  PieceBase* tower = f.Place(P::Tower, false, 0, 7);
  f.Order(tower, 0, 6);
  f.StepUntilStill(tower);
  ASSERT_TRUE(tower->IsCoolingDown());
  f.Order(tower, 0, 2);
  f.runner.Step(3);
  ASSERT_TRUE(tower->IsMoving());
  // Changing course must release (0, 2) and reserve (0, 4) within the order call, since no frame
  // runs before the checks.
  f.Order(tower, 0, 4);  // redirected on the way
  EXPECT_FALSE(f.Cell(0, 2)->IsTargeted());
  EXPECT_TRUE(f.Cell(0, 4)->IsTargeted());
  f.StepUntilStill(tower);
  EXPECT_EQ(f.At(0, 4), tower);
}

TEST(PiecePromotion, WhiteTakesThePlayersQueenValuesBlackKeepsItsOwn) {
  MatchFixture f;
  GameDataManager* data = f.AddCatalogue();
  PieceBase* white = f.Add(P::Pawn, true, 0, 6, true);
  white->SetSkin(data->GetSkin("home"));
  f.Settle();
  EXPECT_EQ(white->IconSprite(), "pawn_home");
  EXPECT_EQ(white->CellSelectionColorOnCooldown(), (Color{0.2f, 0.4f, 0.8f, 0.3f}));
  PieceBase* black = f.Place(P::Pawn, false, 7, 1, true);
  // Values unlike the catalogue's queen values, so it shows if the black piece takes those over.
  black->SetStats(250.0f, 3.0f);
  f.Order(white, 0, 7);
  f.Order(black, 7, 0);
  f.StepUntilStill(white);
  f.StepUntilStill(black);
  for (PieceBase* p : {white, black}) {
    EXPECT_EQ(p->Type(), P::Queen);
    EXPECT_EQ(p->MoveType(), P::Queen);
    EXPECT_TRUE(p->IsPromoted());
  }
  EXPECT_EQ(white->IconSprite(), "queen_home");
  EXPECT_EQ(white->Speed(), 450.0f);
  EXPECT_EQ(white->Cooldown(), 1.5f);
  // More than 1.5 s left cannot come from the queen's cooldown of 1.5, so the timer was started
  // with the pawn's longer one before the values changed.
  EXPECT_GT(white->CooldownTimer(), 1.5f);  // the promoting move cools as a pawn
  EXPECT_EQ(black->Speed(), 250.0f);
  EXPECT_EQ(black->Cooldown(), 3.0f);
  // Reset takes back the type, the picture and the cooldown but keeps the skin, so the pawn
  // picture is again the one from home.
  white->Reset();
  EXPECT_EQ(white->Type(), P::Pawn);
  EXPECT_EQ(white->IconSprite(), "pawn_home");
  EXPECT_FALSE(white->IsPromoted());
  EXPECT_FALSE(white->IsCoolingDown());
}

TEST(PiecePromotion, WithoutQueenValuesTheWhiteQueenKeepsThePawnsAndSaysSo) {
  MatchFixture f;  // no catalogue in the scene
  PieceBase* pawn = f.Place(P::Pawn, true, 0, 6, true);
  f.Order(pawn, 0, 7);
  f.StepUntilStill(pawn);
  EXPECT_EQ(pawn->Type(), P::Queen);
  EXPECT_EQ(pawn->Speed(), 300.0f);
  EXPECT_TRUE(f.runner.log().Contains(LogLevel::Error, "no usable queen values"));
}

TEST(PieceTraps, HoverTrapActsOnPassingPiecesButNotKnights) {
  for (bool knight : {false, true}) {
    MatchFixture f;
    Trap* trap = f.AddTrap(0, 3, true, false, {{TrapActivationType::ModifySpeed, 0.5f, ""}});
    // With a limit of one the speed is halved once, from 300 to 150, and the trap goes inactive.
    // Without it the trap would act again in each frame over the cell.
    trap->_maxActivation = 1;
    PieceBase* mover = f.Place(knight ? P::Knight : P::Tower, true, 0, 0);
    f.Order(mover, 0, 6);
    ASSERT_TRUE(f.StepUntilStill(mover));
    EXPECT_EQ(mover->Speed(), knight ? 300.0f : 150.0f);
    EXPECT_EQ(trap->IsActive(), knight);
    EXPECT_EQ(trap->_trapInactive->activeSelf(), !knight);
    // A round reset arms a used trap again.
    f.board->Reset();
    EXPECT_TRUE(trap->IsActive());
  }
}

TEST(PieceTraps, LandingTrapAppliesItsEffectsInOrder) {
  MatchFixture f;
  f.AddTrap(
      0, 2, false, true,
      {{TrapActivationType::ModifyCooldown, 2.0f, ""}, {TrapActivationType::DestroyPiece, 0, ""}});
  PieceBase* tower = f.Place(P::Tower, true, 0, 0);
  f.Order(tower, 0, 2);
  f.StepUntilStill(tower);
  // 2.0 times 2.0 shows that the first effect was applied although the second kills the piece.
  EXPECT_EQ(tower->Cooldown(), 4.0f);
  EXPECT_EQ(f.white->removed, (std::vector<std::string>{"Tower0white"}));
  EXPECT_EQ(f.At(0, 2), nullptr);
  EXPECT_FALSE(tower->IsCoolingDown());  // a dead piece starts no cooldown
}

TEST(CellRescan, RestoresALostOccupantOnEngineTimeAndSkipsTravellingPieces) {
  MatchFixture f;
  PieceBase* tower = f.Place(P::Tower, true, 0, 0);
  PieceBase* knight = f.Place(P::Knight, true, 5, 0);
  // Empties the cell behind the tower's back: the piece still stands there, but the cell no longer
  // knows it.
  f.Cell(0, 0)->EmptyCell();
  f.Order(knight, 5, 7);
  f.runner.Step(5);
  f.clock->timeScale = 0.0f;  // the rescan keeps running on engine time
  // Long enough for one rescan. The knight needs 2.33 s of logic time and got only five frames, so
  // with the clock stopped it is still travelling when the rescan runs and must not be entered on
  // any cell.
  f.runner.StepSeconds(4.1);
  EXPECT_EQ(f.At(0, 0), tower);
  EXPECT_TRUE(knight->IsMoving());
  EXPECT_EQ(f.At(5, 7), nullptr);
}

}  // namespace
}  // namespace tavlo::testing
