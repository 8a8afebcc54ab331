// The army screen on the real menu scene, with taps and swipes: points bought and freed on
// the sliders, the carousel, the king's crown browser, the skin sets, the badge of unspent
// points, and what a purchase made here does; then the next match wears it all.
#include <gtest/gtest.h>

#include "content/art/piece_art.h"
#include "content/localize.h"
#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "match/flow/flow_controller.h"
#include "match/pieces/piece_base.h"
#include "match/pieces/skill_controller.h"
#include "menus/army_controller.h"
#include "menus/army_crown_selection_view.h"
#include "menus/army_piece_view.h"
#include "menus/quick_purchase_controller.h"
#include "profile/user_data_manager.h"
#include "scenes/army_shop_world.h"
#include "scenes/match_view.h"

namespace tavlo::testing {
namespace {

using P = PieceType;

// Holds the shop world and the helpers that act on it. The helpers look up the screen at each
// call, so they stay valid after game.world is replaced by a restart.
class ArmyScreen : public ::testing::Test {
 protected:
  // The level is set and saved before the screen is opened, so the points it gives are there when
  // the screen first draws.
  void Open(int level = 5) {
    game.Profile().level = level;
    (void)UserDataManager::Instance()->SaveArmyProfile();  // as a match's result is
    game.GoTo(SubMenu::Army);
  }
  MenuWorld& w() { return game.w(); }
  ArmyController& army() { return game.Army(); }
  ui::Slider& Speed() { return *army()._speedSlider; }
  ui::Slider& Cooldown() { return *army()._cooldownSlider; }
  // A tap on the slider's track where it shows `value`.
  void TapSlider(ui::Slider& slider, float value) {
    const ui::Canvas* canvas = slider.node().GetComponentInParent<ui::Canvas>();
    const gfx::RectF r = canvas->RectOf(slider.node());
    // Turns the value into a share of the track: 3 on a slider from 0 to 5 gives 0.6, so the tap
    // lands at 60 percent of its width.
    const float t = (value - slider.minValue) / (slider.maxValue - slider.minValue);
    w().runner.Tap(canvas->NodeToScreen(slider.node()).Apply({r.x + r.w * t, 0.0f}));
    w().runner.Step();
  }
  void Next() {
    w().Tap("View/Screens/Army/Next");
    // Twelve steps let the card come to rest. A tap during the move would be ignored, so two calls
    // in a row would turn only one card.
    w().runner.Step(12);
  }
  void Swipe(float dx) {
    // A negative dx turns forward like the Next arrow, a positive one turns back.
    w().DragBy(w().ScreenPoint(*w().At("View/Screens/Army/Carousel")), dx);
    w().runner.Step(12);
  }
  void GoToCard(P type) {
    // Six turns are a full round, so a card that never comes up ends the loop and fails the check
    // below instead of hanging. That check leaves only this helper; the calling test runs on.
    for (int i = 0; i < 6 && army().CenterCard()->Type() != type; ++i) Next();
    ASSERT_EQ(army().CenterCard()->Type(), type);
  }
  std::string Text(const char* path) { return w().At(path)->GetComponent<ui::Text>()->text; }
  int Points() { return game.Profile().AvailablePoint(); }
  // The index follows the order of the cards: 0 is the pawn, 5 the king.
  ArmyPieceView* CardOf(int i) { return army()._armyViews[static_cast<size_t>(i)].Get(); }

  ArmyShopWorld game;
};

TEST_F(ArmyScreen, ALevelFivePlayerBuysAndFreesLevelsWithinThePointsAndTheTable) {
  Open(5);
  EXPECT_TRUE(w().Shown("View/TopBar/MenuButton/PointBadge/Badge"));
  EXPECT_EQ(Text("View/TopBar/MenuButton/PointBadge/Badge/Count"), "5");
  GoToCard(P::Knight);
  EXPECT_EQ(Text("View/Screens/Army/PieceName"), Localize("txt_piece_knight"));
  EXPECT_EQ(Speed().maxValue, 5.0f) << "a slider spans the storable levels: 0 to the table's 5";

  // Three of the five points go to the knight, which leaves the 2 checked below.
  TapSlider(Speed(), 3);
  EXPECT_EQ(game.Profile().KnightSpeed, 3);
  EXPECT_EQ(Points(), 2);
  EXPECT_EQ(Text("View/Screens/Army/Points/Available/Count/Text"), "2");
  EXPECT_EQ(Text("View/Screens/Army/PieceLevel"), Localize("txt_lvlnbr", {"3"}));

  // On the next card a raise needing more points than are free is refused.
  Next();
  ASSERT_EQ(army().CenterCard()->Type(), P::Bishop);
  // Four points are asked for and two are free. The raise is refused as a whole, not cut down to
  // the 2 that could be paid.
  TapSlider(Cooldown(), 4);
  EXPECT_EQ(game.Profile().BishopCooldown, 0);
  EXPECT_EQ(Cooldown().value(), 0.0f) << "the slider is back on the stored level";
  // Each plus buys one level for one point, so two taps use up what is left.
  w().Tap("View/Screens/Army/Stats/Cooldown/Plus");
  w().Tap("View/Screens/Army/Stats/Cooldown/Plus");
  w().runner.Step();
  EXPECT_EQ(game.Profile().BishopCooldown, 2);
  EXPECT_EQ(Points(), 0);
  EXPECT_TRUE(w().Shown("View/Screens/Army/Points/None"));

  // With no point free, a plus plays the refusal and stores nothing.
  w().Tap("View/Screens/Army/Stats/Speed/Plus");
  // The trigger may still be waiting or the animator may already have moved to the state, so
  // either one counts.
  EXPECT_TRUE(army()._noPointAnimator->IsTriggerSet("NoPoint") ||
              army()._noPointAnimator->CurrentStateName() == "NoPoint");
  w().runner.Step();
  EXPECT_EQ(game.Profile().BishopSpeed, 0);

  // A lowering frees its points.
  Swipe(100);  // back to the knight
  ASSERT_EQ(army().CenterCard()->Type(), P::Knight);
  // Going from 3 to 1 gives back two points: 5 - 1 for the knight - 2 for the bishop = 2.
  TapSlider(Speed(), 1);
  EXPECT_EQ(game.Profile().KnightSpeed, 1);
  EXPECT_EQ(Points(), 2);

  // Leaving saves, and the badge follows.
  w().PressBack();
  ASSERT_TRUE(w().Settle());
  EXPECT_EQ(Text("View/TopBar/MenuButton/PointBadge/Badge/Count"), "2");
  // The restarted world has to read the profile from what was saved, so levels held only in memory
  // would be lost here.
  game.world = game.Restart();
  EXPECT_EQ(game.Profile().KnightSpeed, 1);
  EXPECT_EQ(game.Profile().BishopCooldown, 2);
}

TEST_F(ArmyScreen, ARedrawNeverLowersAStoredLevel) {
  // A level above what today's table can sell (an older, longer table bought it).
  game.Profile().PawnSpeed = 8;
  // Level 10 covers the 8 points already spent on the pawn.
  Open(10);
  ASSERT_EQ(army().CenterCard()->Type(), P::Pawn);
  // Turning away and back draws the pawn's slider again. If the drawing limited the level to the
  // table's 5 and stored that, the next check would read 5.
  Next();
  Swipe(100);
  EXPECT_EQ(game.Profile().PawnSpeed, 8);
  EXPECT_EQ(Speed().value(), 8.0f);
  // The step down starts from the stored 8 and not from the table's top, so it gives 7, which is
  // still above 5.
  w().Tap("View/Screens/Army/Stats/Speed/Minus");
  EXPECT_EQ(game.Profile().PawnSpeed, 7) << "lowering it by hand still works";
}

TEST_F(ArmyScreen, TheCarouselWrapsBothWaysAndAMoveCutShortDoesNotLockIt) {
  Open();
  const P order[] = {P::Pawn, P::Knight, P::Bishop, P::Tower, P::Queen, P::King};
  for (int i = 1; i <= 6; ++i) {
    Swipe(-100);
    // The modulo covers the wrap: the sixth swipe gives order[0], the pawn again.
    EXPECT_EQ(army().CenterCard()->Type(), order[i % 6]);
  }
  for (int i = 5; i >= 0; --i) {
    // One step forward and two back make one step back in all. From the pawn this goes to the
    // knight, the pawn and then the king, which is order[5].
    Next();  // mixed with the arrows
    Swipe(100);
    Swipe(100);
    EXPECT_EQ(army().CenterCard()->Type(), order[i]);
  }
  // A swipe while a move runs does nothing.
  const int at = army().CurrentPieceIndex();
  w().Tap("View/Screens/Army/Next");
  // Makes sure the second tap really falls within the move; otherwise the test would prove
  // nothing.
  ASSERT_TRUE(army().IsMoving());
  w().Tap("View/Screens/Army/Next");
  w().runner.Step(12);
  // One turn, not two: the second tap was dropped, not queued.
  EXPECT_EQ(army().CurrentPieceIndex(), (at + 1) % 6);

  // Left in the middle of a move, the screen comes back ready to turn. (A slow move, so
  // that leaving surely cuts it short.)
  army()._moveSeconds = 2.0f;
  w().Tap("View/Screens/Army/Next");
  ASSERT_TRUE(army().IsMoving());
  w().PressBack();
  ASSERT_TRUE(w().Settle());
  game.GoTo(SubMenu::Army);
  // The short time must be back before Next, whose twelve steps are meant for a quick move.
  army()._moveSeconds = 0.25f;
  EXPECT_FALSE(army().IsMoving());
  // Read after the return, so the test does not depend on whether the interrupted move counted.
  const int back = army().CurrentPieceIndex();
  Next();
  EXPECT_EQ(army().CurrentPieceIndex(), (back + 1) % 6);
  // The centre card must rest at exactly 0, with no offset left over from the move that was cut
  // short.
  EXPECT_EQ(army().CenterCard()->node().localPosition.x, 0.0f);
}

TEST_F(ArmyScreen, TheKingBrowsesCrownsWearingOnlyOwnedOnesForGood) {
  // Added before the screen opens, so that the browser already lists it as owned.
  game.Profile().Inventory.push_back("crown_frost");
  Open();
  GoToCard(P::King);
  EXPECT_TRUE(w().Shown("View/Screens/Army/Crowns"));
  EXPECT_FALSE(w().Shown("View/Screens/Army/Stats"));
  ArmyCrownSelectionView& browser = *army()._crownView;
  std::vector<std::string> listed;
  for (const Item* item : browser.Items()) listed.push_back(item->Id);
  // The plain crown is hidden from the store but owned, so it is listed.
  EXPECT_EQ(listed, (std::vector<std::string>{"crown_plain", "crown_swift", "crown_frost",
                                              "crown_marshal", "crown_rider", "crown_jester"}));
  EXPECT_EQ(browser.CurrentItem()->Id, "crown_plain");
  EXPECT_FALSE(w().Shown("View/Screens/Army/Crowns/Content/Buy"));

  w().Tap("View/Screens/Army/Crowns/Next");  // the swift crown, not owned: a preview
  w().runner.Step(15);
  EXPECT_EQ(browser.CurrentItem()->Id, "crown_swift");
  EXPECT_TRUE(w().Shown("View/Screens/Army/Crowns/Content/Buy"));
  // The king's card wears the previewed crown while the profile keeps the plain one. A null item
  // is turned into an empty id, so it fails the check instead of crashing.
  const Item* worn = CardOf(5)->ShownItem();
  EXPECT_EQ(worn ? worn->Id : "", "crown_swift");
  EXPECT_EQ(game.Profile().KingEquippedCrown(), "crown_plain");

  // The drag goes one further, from swift to frost. Stopping on an owned crown is enough to equip
  // it; no button is pressed.
  w().DragBy(w().ScreenPoint(*w().At("View/Screens/Army/Crowns")), -60);  // the frost, owned
  w().runner.Step(15);
  EXPECT_EQ(browser.CurrentItem()->Id, "crown_frost");
  EXPECT_EQ(game.Profile().KingEquippedCrown(), "crown_frost");
  // Leaves the screen with a preview showing, so that what is saved must be the last owned crown
  // and not the one on view.
  w().Tap("View/Screens/Army/Crowns/Next");  // on to one not owned
  w().runner.Step(15);
  w().PressBack();
  ASSERT_TRUE(w().Settle());
  game.world = game.Restart();
  EXPECT_EQ(game.Profile().KingEquippedCrown(), "crown_frost") << "the owned one is saved";
}

TEST_F(ArmyScreen, AnEquippedCrownTheKingCannotWearShowsTheDefault) {
  // Put in the inventory first, so that missing ownership is not what rules this crown out.
  game.Profile().Inventory.push_back("crown_gone");
  game.Profile().SetKingEquippedCrown("crown_gone");
  Open();
  GoToCard(P::King);
  const Item* worn = CardOf(5)->ShownItem();
  ASSERT_NE(worn, nullptr) << "the king card is never left without a crown";
  EXPECT_EQ(worn->Id, "crown_plain");
  EXPECT_EQ(army()._crownView->CurrentItem()->Id, "crown_plain");
  EXPECT_TRUE(w().runner.log().Contains(LogLevel::Warning, "crown_gone"));
}

TEST_F(ArmyScreen, TheSkinButtonStepsThroughTheOwnedSetsOfThree) {
  Open();
  // With the default set alone there is nothing to switch to: the shop is offered.
  w().Tap("View/Screens/Army/Skins/NextSkin");
  w().runner.Step(10);
  EXPECT_EQ(game.ErrorShown(), Localize("txt_noskingotoshop"));
  EXPECT_TRUE(w().Shown("Popups/ErrorPopup/Panel/Shop"));
  w().Tap("Popups/ErrorPopup/Panel/Close");
  w().runner.Step(10);

  // Classic (worn), ember-tide (not owned), grove (owned): grove, then classic again.
  game.Profile().Inventory.push_back("set_grove");
  const Content& c = *game.content;
  // Two taps go once round: ember-tide lies between classic and grove but is skipped because it is
  // not owned, and after grove the choice wraps to classic.
  for (const char* expected : {"set_grove", "set_classic"}) {
    w().Tap("View/Screens/Army/Skins/NextSkin");
    w().runner.Step();
    EXPECT_EQ(game.Profile().EquippedSkinSet(), expected);
    const SkinSet* set = c.FindSkinSet(expected);
    // A new set is shown in its home skin first; the HomeAway button below switches to the away
    // one.
    EXPECT_EQ(CardOf(0)->ShownSkin(), set->SkinHome);
    EXPECT_EQ(army()._skinBtnImage->color, set->BtnColor);
  }
  // Home and away only preview.
  w().Tap("View/Screens/Army/Skins/HomeAway");
  w().runner.Step();
  EXPECT_EQ(CardOf(0)->ShownSkin(), c.FindSkinSet("set_classic")->SkinAway);
  EXPECT_EQ(game.Profile().EquippedSkinSet(), "set_classic");
}

TEST_F(ArmyScreen, ACrownBoughtHereIsWornAtOnceAndOneTooDearLeadsToTheShop) {
  // The two balances sit on either side of the price: 50 is just enough and 49 is one short.
  for (const int balance : {50, 49}) {
    SCOPED_TRACE(balance);
    game.world = game.Restart();
    // The first round bought and saved the swift crown, so the second must take the inventory and
    // the worn crown back to the start.
    game.Profile().Inventory = {"crown_plain", "set_classic"};
    game.Profile().SetKingEquippedCrown("crown_plain");
    game.Profile().PawnCount = balance;
    Open();
    GoToCard(P::King);
    w().Tap("View/Screens/Army/Crowns/Next");
    w().runner.Step(15);
    ASSERT_EQ(army()._crownView->CurrentItem()->Id, "crown_swift");
    w().Tap("View/Screens/Army/Crowns/Content/Buy");
    w().runner.Step(10);
    // The dialog opens with either balance; a lack of pawns shows only after confirming.
    ASSERT_TRUE(game.Dialog().IsOpen());
    game.TapConfirm();
    w().runner.Step(30);
    ASSERT_TRUE(w().Settle());
    if (balance == 50) {
      EXPECT_EQ(game.Profile().KingEquippedCrown(), "crown_swift");
      EXPECT_EQ(CardOf(5)->ShownItem()->Id, "crown_swift");
      EXPECT_FALSE(w().Shown("View/Screens/Army/Crowns/Content/Buy"));
      EXPECT_EQ(w().nav().CurrentSubMenu(), SubMenu::Army);
    } else {
      EXPECT_EQ(w().nav().CurrentSubMenu(), SubMenu::Shop) << "to earn or choose another";
      EXPECT_EQ(game.ErrorShown(), Localize("txt_insufficientfunds"));
      EXPECT_EQ(game.Profile().KingEquippedCrown(), "crown_plain");
      // A refused purchase takes nothing, so the 49 pawns are still there.
      EXPECT_EQ(game.Profile().PawnCount, 49);
    }
  }
}

TEST_F(ArmyScreen, WhatIsBoughtAndEquippedIsWhatTheNextMatchWears) {
  // Exactly enough for both offers, as the check for 0 after the loop shows.
  game.Profile().PawnCount = 100;
  game.GoTo(SubMenu::Shop);
  for (const char* id : {"crown_swift", "set_embertide"}) {
    w().TapNode(*game.ShowOffer(id));
    w().runner.Step(10);
    game.TapConfirm();
    w().runner.Step(30);
  }
  ASSERT_EQ(game.Profile().PawnCount, 0);
  Open();
  // Buying in the shop does not equip the set. One tap goes from classic to ember-tide, now owned,
  // and the crown is likewise put on by browsing to it.
  w().Tap("View/Screens/Army/Skins/NextSkin");
  GoToCard(P::King);
  w().Tap("View/Screens/Army/Crowns/Next");
  w().runner.Step(15);
  // These two stop the test here if the outfit is wrong, so a later failure points to the match
  // and not to the screen.
  ASSERT_EQ(game.Profile().KingEquippedCrown(), "crown_swift");
  ASSERT_EQ(game.Profile().EquippedSkinSet(), "set_embertide");

  ASSERT_TRUE(game.PlayTraining());
  SkillController* skill = SkillController::Instance();
  ASSERT_NE(skill, nullptr);
  ASSERT_NE(skill->CurrentItem(), nullptr);
  EXPECT_EQ(skill->CurrentItem()->Id, "crown_swift");
  w().runner.Step(3);
  EXPECT_TRUE(skill->Interactable()) << "the skill button lights";
  const Skin* ember = game.content->FindSkin("skin_ember");
  const art::SkinColors colors = art::ColorsOf(*ember);
  int white = 0;
  for (PieceView* view : w().scene.FindObjectsOfType<PieceView>()) {
    // A view without a piece is skipped before the piece is asked for its colour. Only white
    // pieces are expected to wear the player's skin.
    if (!view->piece || !view->piece->IsWhite()) continue;
    ++white;
    EXPECT_EQ(view->piece->GetSkin(), ember);
    EXPECT_EQ(view->graphic->colors.fill, colors.fill) << "drawn in the skin's colours";
  }
  // Without this count the loop would also pass on a board where no white piece was found.
  EXPECT_GT(white, 0);
}

}  // namespace
}  // namespace tavlo::testing
