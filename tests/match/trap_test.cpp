// Traps by activation type, their limits and spent looks, and speed factors that would
// stop a piece for good.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "match_fixture.h"

namespace tavlo::testing {
namespace {

using P = PieceType;
using T = TrapActivationType;

// Each test sets traps on a board, orders pieces onto or across them, steps until they stop, and
// reads the result from the trap's activation count and from the piece's speed, cooldown or
// removal. The first test runs the activation types through one table; the others cover limited
// use, repeated hits while passing, and refused speed factors. Changed cooldowns matter to the
// order of steps, since a piece must finish resting before its next order.
TEST(Traps, EachActivationTypeActsOnThePieceThatLands) {
  struct Case {
    T type;
    float value;
    const char* trigger;
    bool withAnimator;
  };
  const Case cases[] = {
      {T::DestroyPiece, 0, "", true},       {T::ModifyCooldown, 2.0f, "", true},
      {T::ModifySpeed, 0.5f, "", true},     {T::PlayAnimation, 0, "Burn", true},
      {T::PlayAnimation, 0, "Burn", false},  // no animation controller: skipped, no crash
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    MatchFixture f;
    f.scene.templates().Register(
        "smoke", [](Scene& s, Node* parent) { return s.CreateNode("smoke", parent); });
    Trap* trap = f.AddTrap(0, 3, false, true, {{c.type, c.value, c.trigger}});
    // The effect is looked up by the template name registered above, so the two strings must
    // match.
    trap->_vfxOnPieceAfterActivation = "smoke";
    PieceBase* tower = f.Place(P::Tower, true, 0, 0);
    TestAnimator* anim = nullptr;
    // Without an animator anim stays null, which also skips the event check below.
    if (c.withAnimator) tower->_animator = anim = &tower->node().AddComponent<TestAnimator>();
    f.Order(tower, 0, 3);
    f.StepUntilStill(tower);
    EXPECT_EQ(trap->ActivationCount(), 1);
    EXPECT_EQ(!f.white->removed.empty(), c.type == T::DestroyPiece);
    // The remaining checks read the state of a tower that survived, so the destroying case ends
    // here.
    if (c.type == T::DestroyPiece) continue;
    // The tower starts with a cooldown of 2 and a speed of 300. The factors multiply: 2 * 2.0
    // gives 4 and 300 * 0.5 gives 150, and each effect leaves the other value alone.
    EXPECT_EQ(tower->Cooldown(), c.type == T::ModifyCooldown ? 4.0f : 2.0f);
    EXPECT_EQ(tower->Speed(), c.type == T::ModifySpeed ? 150.0f : 300.0f);
    if (anim) {
      EXPECT_EQ(std::count(anim->events.begin(), anim->events.end(), "Burn"),
                c.type == T::PlayAnimation ? 1 : 0);
    }
    // The effect left on the piece goes with its reset.
    ASSERT_EQ(tower->TempFXRoot()->ChildCount(), 1u);
    tower->Reset();
    // The removal is checked after a frame has run, not directly after Reset.
    f.runner.Step();
    EXPECT_EQ(tower->TempFXRoot()->ChildCount(), 0u);
  }
}

TEST(Traps, ALandingTrapOfOneUseIsSpentStopsNoPathAndComesBackAfterTheRound) {
  MatchFixture f;
  Trap* trap = f.AddTrap(0, 3, true, true, {{T::DestroyPiece, 0, ""}});
  trap->_maxActivation = 1;
  PieceBase* pawn = f.Place(P::Pawn, true, 0, 1, true);
  PieceBase* tower = f.Place(P::Tower, true, 1, 0);
  f.Order(pawn, 0, 2);
  f.StepUntilStill(pawn);
  // The pawn reaches the trap in two single steps, so its 2 second cooldown has to pass between
  // them.
  f.runner.StepSeconds(2.1);
  f.Order(pawn, 0, 3);
  f.StepUntilStill(pawn);
  EXPECT_EQ(f.white->removed, (std::vector<std::string>{"Pawn0white"}));
  EXPECT_FALSE(trap->IsActive());
  EXPECT_FALSE(trap->_trapActive->activeSelf());
  EXPECT_TRUE(trap->_trapInactive->activeSelf());
  // A second piece over the spent trap is not caught.
  f.Order(tower, 0, 0);
  f.StepUntilStill(tower);
  f.runner.StepSeconds(2.1);
  // The way from (0,0) to (0,5) leads over the trap at (0,3), so arriving shows that a spent trap
  // neither catches nor stops a passing piece.
  f.Order(tower, 0, 5);
  f.StepUntilStill(tower);
  EXPECT_EQ(f.At(0, 5), tower);
  f.board->Reset();
  EXPECT_TRUE(trap->IsActive());
  // The board's reset must clear the count as well as the spent look; with the old count the trap
  // would already be at its limit of one.
  EXPECT_EQ(trap->ActivationCount(), 0);
}

TEST(Traps, AnUnlimitedHoverTrapScalesThePassingPieceOnceAFrame) {
  MatchFixture f;
  Trap* trap = f.AddTrap(3, 3, true, false, {{T::ModifySpeed, 0.9f, ""}});
  PieceBase* bishop = f.Place(P::Bishop, true, 0, 0);
  // The trap at (3,3) lies halfway along this diagonal, so the bishop crosses it without landing.
  f.Order(bishop, 6, 6);
  ASSERT_TRUE(f.StepUntilStill(bishop));
  const int frames = trap->ActivationCount();
  EXPECT_GT(frames, 1);
  // The factor is applied again on each activation, so the effect compounds: two activations give
  // 300 * 0.81 = 243, three give 218.7. The count comes from the trap because it depends on how
  // many frames the crossing takes.
  EXPECT_NEAR(bishop->Speed(), 300.0f * std::pow(0.9f, static_cast<float>(frames)), 1e-2f);
}

TEST(Traps, ASpeedFactorThatWouldStopThePieceIsRefusedWithAWarning) {
  for (float factor : {0.0f, -2.0f}) {
    MatchFixture f;
    // A zero factor would leave no speed and a negative one would reverse it. The second effect on
    // the same trap shows that refusing one does not cancel the rest.
    f.AddTrap(0, 3, false, true, {{T::ModifySpeed, factor, ""}, {T::ModifyCooldown, 2.0f, ""}});
    PieceBase* tower = f.Place(P::Tower, true, 0, 0);
    f.Order(tower, 0, 3);
    f.StepUntilStill(tower);
    EXPECT_EQ(tower->Speed(), 300.0f);
    EXPECT_EQ(tower->Cooldown(), 4.0f);  // the other effects still apply
    EXPECT_TRUE(f.runner.log().Contains(LogLevel::Warning, "not applied"));
    // It can still move.
    f.runner.StepSeconds(4.1);
    // The 4.1 seconds before this order outlast the doubled cooldown; the usual 2.1 would be too
    // short here.
    f.Order(tower, 0, 5);
    ASSERT_TRUE(f.StepUntilStill(tower));
    EXPECT_EQ(f.At(0, 5), tower);
  }
}

}  // namespace
}  // namespace tavlo::testing
