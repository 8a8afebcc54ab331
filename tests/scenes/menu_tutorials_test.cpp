// The menu tutorials in the real menu scene: the army cards, shown once to a player with
// points to spend and then the army screen; and the help popup's gallery, played card by
// card under its counter, cancelled in a card's idle or while it comes in, or with none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/localize.h"
#include "engine/anim/animation.h"
#include "engine/core/node.h"
#include "engine/ui/text.h"
#include "match/flow/in_game_intro.h"
#include "menus/army_tuto_controller.h"
#include "menus/popup_controller.h"
#include "profile/user_data_manager.h"
#include "profile/user_profile.h"
#include "scenes/menu_world.h"
#include "tutorial/all_tutorial_controller.h"

namespace tavlo::testing {
namespace {

// Looks the profile up at each call instead of keeping a pointer, so a test that builds a second
// world reads the profile of the current one.
UserProfile& Profile() {
  return *UserDataManager::Instance()->Profile();
}

// A missing Title node or Text yields an empty string, so the caller's comparison with the
// localized title fails with a readable message instead of a crash.
std::string Title(const InGameIntro& card) {
  const Node* t = card.node().Find("Title");
  const auto* text = t ? t->GetComponent<ui::Text>() : nullptr;
  return text ? text->text : "";
}

// Steps until the card has come in and waits for its tap.
bool Idle(MenuWorld& w, InGameIntro* card) {
  // A null card gives false at once, without stepping. A card that is not null must have an
  // Animation on its node, since the predicate uses it unchecked.
  return card && w.runner.StepUntil(
                     [&] {
                       const Animation* anim = card->node().GetComponent<Animation>();
                       return !anim->IsPlaying(card->animIn);
                     },
                     60);
}

void EnterMainMenuAgain(MenuWorld& w) {
  w.nav().GoToSubMenu(SubMenu::Settings);
  // A failed ASSERT in a helper returns from the helper only; the calling test is marked as failed
  // but carries on.
  ASSERT_TRUE(w.Settle());
  w.nav().GoToSubMenu(SubMenu::MainMenu);
  // Steps one frame and does not wait for the menu to settle, so callers can look at the tutorial
  // just as it begins.
  w.runner.Step();
}

TEST(ArmyTutorial, ShowsItsCardsOnceThenTheArmyScreenAndNeverWithoutPoints) {
  MenuWorld w;
  w.Start();
  ArmyTutoController& tuto = *w.nav()._armyTutoController;
  EXPECT_FALSE(tuto.node().activeSelf()) << "a new player has no point to spend";
  EnterMainMenuAgain(w);
  EXPECT_FALSE(tuto.Running());
  // An entry without points must leave the flag unset, or the cards would be lost to the player
  // once points arrive.
  EXPECT_FALSE(Profile().Public.HasCompletedArmyTuto);

  Profile().level = 2;  // two points to spend
  EnterMainMenuAgain(w);
  ASSERT_TRUE(tuto.Running());
  // The flag is set when the cards begin, not when the last one is dismissed. The next test
  // depends on this.
  EXPECT_TRUE(Profile().Public.HasCompletedArmyTuto);
  const auto& cards = ShippedMenuContent()->armyTutorialCards;
  ASSERT_GE(cards.size(), 2u);
  for (const IntroCardData* data : cards) {
    SCOPED_TRACE(data->Name);
    InGameIntro* card = tuto.CurrentCard();
    ASSERT_TRUE(Idle(w, card));
    EXPECT_EQ(Title(*card), Localize(data->Title));
    EXPECT_EQ(w.nav().CurrentSubMenu(), SubMenu::MainMenu);
    w.TapNode(card->node());
    // Waits for the current card to be a different one or none, so the same condition also ends
    // the pass for the last card.
    ASSERT_TRUE(w.runner.StepUntil([&] { return tuto.CurrentCard() != card; }, 60));
  }
  ASSERT_TRUE(w.Settle());
  EXPECT_EQ(w.nav().CurrentSubMenu(), SubMenu::Army);
  EXPECT_FALSE(tuto.node().activeSelf());

  EnterMainMenuAgain(w);
  EXPECT_FALSE(tuto.Running()) << "never twice, points or not";
}

TEST(ArmyTutorial, AnApplicationClosedDuringTheCardsDoesNotShowThemAgain) {
  MemoryStore store;
  {
    MenuWorld first(&store);
    first.Start();
    Profile().level = 1;
    EnterMainMenuAgain(first);
    ASSERT_TRUE(first.nav()._armyTutoController->Running());
    ASSERT_TRUE(Idle(first, first.nav()._armyTutoController->CurrentCard()));
  }  // closed on the first card
  MenuWorld w(&store);
  w.Start();
  // The test saves nothing by hand, so reading 1 back shows that the first session stored the
  // changed level along with the tutorial's flag.
  EXPECT_EQ(Profile().level, 1);
  EXPECT_TRUE(Profile().Public.HasCompletedArmyTuto);
  EnterMainMenuAgain(w);
  EXPECT_FALSE(w.nav()._armyTutoController->Running());
  EXPECT_EQ(w.nav().CurrentSubMenu(), SubMenu::MainMenu);
}

class Gallery : public ::testing::Test {
 protected:
  // When an ASSERT fails here, gtest skips the test body, so the tests can use popup and gallery
  // without checking them for null.
  void SetUp() override {
    w.Start();
    popup = w.nav()._helpPopup.Get();
    ASSERT_NE(popup, nullptr);
    gallery = popup->node().GetComponent<AllTutorialController>();
    ASSERT_NE(gallery, nullptr);
    count = ShippedMenuContent()->tutorialGallery.size();
    // The tests below spell out counters such as "2/5", so a change in the number of gallery cards
    // has to be made there as well.
    ASSERT_EQ(count, 5u);
  }
  void Open() {
    w.Tap("View/Screens/MainMenu/Help");
    w.runner.Step();
    ASSERT_TRUE(popup->IsOpen());
  }
  std::string Counter() const {
    return popup->node().Find("Panel/Index")->GetComponent<ui::Text>()->text;
  }
  int CardsShown() const {
    return static_cast<int>(popup->node().Find("Panel/Cards")->children().size());
  }
  // Plays the cards up to card `k` (from 1), which is left coming in.
  void ReachCard(size_t k) {
    // ReachCard(2) goes round once, dismissing card 1; ReachCard(1) does nothing. It returns as
    // soon as the next card is current, while that card's entry animation is still playing, which
    // the cancel tests rely on.
    for (size_t i = 1; i < k; ++i) {
      InGameIntro* card = gallery->_currentIntro.Get();
      ASSERT_TRUE(Idle(w, card));
      w.TapNode(card->node());
      ASSERT_TRUE(w.runner.StepUntil(
          [&] { return gallery->_currentIntro.Get() != card && gallery->_currentIntro.Get(); },
          60));
    }
  }
  bool ClosedSoon() {
    // Watches the popup's node becoming inactive, which is the end of closing and not just the
    // request for it.
    return w.runner.StepUntil([&] { return !popup->node().activeSelf(); }, 90);
  }
  void TapClose() { w.TapNode(*popup->node().Find("Panel/Close")); }

  MenuWorld w;
  PopupController* popup = nullptr;
  AllTutorialController* gallery = nullptr;
  size_t count = 0;
};

TEST_F(Gallery, PlaysEveryCardUnderItsCounterThenCloses) {
  Open();
  const auto& cards = ShippedMenuContent()->tutorialGallery;
  for (size_t i = 0; i < count; ++i) {
    InGameIntro* card = gallery->_currentIntro.Get();
    ASSERT_TRUE(Idle(w, card));
    EXPECT_EQ(Counter(), std::to_string(i + 1) + "/5");
    EXPECT_EQ(Title(*card), Localize(cards[i]->Title));
    EXPECT_EQ(CardsShown(), 1);
    gallery->OnEnterMenu();  // a second entry starts no second run
    w.TapNode(card->node());
    w.runner.Step();
    // After the fifth card, i + 1 is 5 and no successor is awaited; the popup's closing is checked
    // after the loop instead.
    if (i + 1 < count) {
      ASSERT_TRUE(w.runner.StepUntil(
          [&] { return gallery->_currentIntro.Get() != card && gallery->_currentIntro.Get(); },
          60));
    }
  }
  ASSERT_TRUE(ClosedSoon());
  EXPECT_EQ(Counter(), "5/5");
  EXPECT_EQ(CardsShown(), 0);
  EXPECT_FALSE(gallery->Running());
}

TEST_F(Gallery, CancelledInTheIdleOfCardTwoItClosesWithoutCardThree) {
  Open();
  ReachCard(2);
  ASSERT_TRUE(Idle(w, gallery->_currentIntro.Get()));
  EXPECT_EQ(Counter(), "2/5");
  TapClose();
  ASSERT_TRUE(ClosedSoon());
  EXPECT_EQ(Counter(), "2/5") << "card 3 never came";
  EXPECT_EQ(CardsShown(), 0);
}

TEST_F(Gallery, CancelledWhileCardTwoComesInItWaitsForItsTapThenCloses) {
  Open();
  ReachCard(2);
  InGameIntro* card = gallery->_currentIntro.Get();
  // Makes sure the close tap really falls in the entry animation; otherwise this would repeat the
  // idle case above.
  ASSERT_TRUE(card->node().GetComponent<Animation>()->IsPlaying(card->animIn));
  TapClose();
  ASSERT_TRUE(Idle(w, card));
  // Thirty more frames in the idle show that the earlier cancel does not dismiss the card late, on
  // its own.
  w.runner.Step(30);
  EXPECT_EQ(gallery->_currentIntro.Get(), card) << "the card waits for the player";
  EXPECT_TRUE(popup->IsOpen());
  w.TapNode(card->node());
  ASSERT_TRUE(ClosedSoon());
  // The cancel was remembered through the wait: the tap dismissed card 2 and the run ended there
  // instead of going on to "3/5".
  EXPECT_EQ(Counter(), "2/5");
}

TEST_F(Gallery, CancelWithNoCardAndTheBackKeyEndTheRunCleanly) {
  gallery->CancelAll();  // never opened: nothing to dismiss, nothing breaks
  w.runner.Step(5);
  EXPECT_FALSE(popup->IsOpen());

  Open();
  ReachCard(2);
  w.PressBack();  // closes the popup another way
  ASSERT_TRUE(ClosedSoon());
  EXPECT_FALSE(gallery->Running());
  EXPECT_EQ(CardsShown(), 0);
  // The handle must be empty by now, so that the CancelAll below finds no card to act on.
  EXPECT_EQ(gallery->_currentIntro.Get(), nullptr);
  gallery->CancelAll();  // after the run: no card, no destroyed card touched
  w.runner.Step(5);

  Open();  // a new run starts from the first card
  ASSERT_TRUE(Idle(w, gallery->_currentIntro.Get()));
  EXPECT_EQ(Counter(), "1/5");
  EXPECT_EQ(CardsShown(), 1);
}

}  // namespace
}  // namespace tavlo::testing
