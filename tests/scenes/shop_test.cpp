// The shop and the purchase dialog on the real menu scene, with taps: an offer is bought
// when the balance covers its price and refused when it is one pawn short; the balance
// and the inventory change together and are stored at once; owned and hidden offers never
// show; declining, a close asked for while the dialog opens and a tap while it closes all
// end with the dialog put away.
#include <gtest/gtest.h>

#include "content/localize.h"
#include "engine/core/node.h"
#include "engine/ui/text.h"
#include "menus/currency_controller.h"
#include "menus/quick_purchase_controller.h"
#include "menus/shop_controller.h"
#include "menus/shop_offer_views.h"
#include "menus/skin_set_preview.h"
#include "profile/user_data_manager.h"
#include "scenes/army_shop_world.h"

namespace tavlo::testing {
namespace {

std::string FloatingLabelText(MenuWorld& w) {
  Node* floats = w.At("View/CurrencyFloat");
  if (!floats) return "<no label parent>";
  for (const auto& label : floats->children())
    if (!label->IsDestroyed())
      if (auto* t = label->GetComponentInChildren<ui::Text>(true)) return t->text;
  return "";
}

TEST(Shop, BuysAnOfferThatTheBalanceCoversAndRefusesOneThatItDoesNot) {
  struct Case {
    const char* id;
    int balance;
    bool bought;
  };
  for (const Case c : {Case{"crown_swift", 50, true}, Case{"crown_swift", 49, false},
                       Case{"set_embertide", 50, true}, Case{"set_embertide", 49, false}}) {
    SCOPED_TRACE(std::string(c.id) + " with " + std::to_string(c.balance));
    ArmyShopWorld game;
    game.Profile().PawnCount = c.balance;
    (void)UserDataManager::Instance()->SaveProfileLocal();
    game.GoTo(SubMenu::Shop);
    Node* tile = game.ShowOffer(c.id);
    ASSERT_NE(tile, nullptr);
    game.w().TapNode(*tile);
    game.w().runner.Step(10);
    ASSERT_TRUE(game.Dialog().IsOpen());
    EXPECT_EQ(game.Dialog().VirtualPrice(), -50);
    EXPECT_EQ(game.w()
                  .At("Popups/QuickPurchase/Dialog/Panel/Item/Price/Value")
                  ->GetComponent<ui::Text>()
                  ->text,
              "50");
    game.TapConfirm();
    if (c.bought) {
      // Taken and stored in the same tap; the label only tells it.
      EXPECT_EQ(game.Profile().PawnCount, 0);
      EXPECT_TRUE(game.Profile().Owns(c.id));
      EXPECT_NE(game.store.GetString("SerializedProfile").value_or("").find(c.id),
                std::string::npos);
      game.w().runner.Step();
      EXPECT_EQ(FloatingLabelText(game.w()), "-50");
      EXPECT_EQ(game.w().At("View/TopBar/Pawns/Count")->GetComponent<ui::Text>()->text, "0");
    }
    game.w().runner.Step(45);
    EXPECT_FALSE(game.Dialog().IsOpen());
    EXPECT_FALSE(game.w().Shown("Popups/QuickPurchase/Dialog"));
    EXPECT_EQ(game.Offer(c.id) != nullptr, !c.bought) << "the shop lists what is still on sale";
    EXPECT_EQ(game.ErrorShown(), c.bought ? "" : Localize("txt_insufficientfunds"))
        << "a refusal is told where it can be read";
    EXPECT_EQ(game.w().nav().CurrentSubMenu(), SubMenu::Shop);
    EXPECT_EQ(FloatingLabelText(game.w()), "") << "the label goes once its clip has played";

    // What was bought, and the balance it cost, survive a restart.
    game.world = game.Restart();
    EXPECT_EQ(game.Profile().Owns(c.id), c.bought);
    EXPECT_EQ(game.Profile().PawnCount, c.bought ? 0 : c.balance);
  }
}

TEST(Shop, ListsOnlyWhatIsOnSaleEachSetWithItsOwnPicture) {
  ArmyShopWorld game(EditedContent([](Content& c) {
    for (auto& crown : c.crowns)
      if (crown->Id == "crown_frost") crown->HideInStore = true;
    for (auto& set : c.skinSets)
      if (set->Id == "set_grove") set->UseDualIcon = true;
  }));
  game.Profile().Inventory.push_back("crown_rider");
  game.GoTo(SubMenu::Shop);
  // Crowns first, then skin sets, in content order; the plain crown and the classic set
  // are hidden from the store and owned, the frost crown hidden, the rider crown owned.
  EXPECT_EQ(
      game.Shop().OfferIds(),
      (std::vector<std::string>{"crown_swift", "crown_marshal", "crown_jester", "set_embertide",
                                "set_grove", "set_frostfen", "set_emberveil"}));
  auto* grove = game.Offer("set_grove")->GetComponent<ShopSkinSetView>();
  EXPECT_TRUE(grove->_iconHome->node().activeSelf());
  EXPECT_TRUE(grove->_iconAway->node().activeSelf());
  EXPECT_FALSE(grove->_icon->node().activeSelf());
  auto* ember = game.Offer("set_embertide")->GetComponent<ShopSkinSetView>();
  EXPECT_TRUE(ember->_icon->node().activeSelf());
  EXPECT_FALSE(ember->_iconHome->node().activeSelf());
  EXPECT_EQ(ember->_name->text, Localize("txt_skinset_embertide_name"));
  EXPECT_EQ(ember->_price->text, "750");

  // Everything owned: the shop says so.
  for (const char* id : {"crown_swift", "crown_marshal", "crown_jester", "set_embertide",
                         "set_grove", "set_frostfen", "set_emberveil"})
    game.Profile().Inventory.push_back(id);
  game.Shop().ShowProducts();
  game.w().runner.Step();
  EXPECT_TRUE(game.Shop().OfferIds().empty());
  EXPECT_TRUE(game.w().Shown("View/Screens/Shop/Offers/Empty"));
}

TEST(Shop, DecliningOnlyClosesAndACloseAskedForWhileOpeningIsKept) {
  ArmyShopWorld game;
  game.Profile().PawnCount = 50;
  game.GoTo(SubMenu::Shop);
  // Declining is no refusal: nothing is told and the player stays where they were.
  game.w().TapNode(*game.ShowOffer("crown_swift"));
  game.w().runner.Step(10);
  game.TapCancel();
  game.w().runner.Step(20);
  EXPECT_FALSE(game.Dialog().IsOpen());
  EXPECT_EQ(game.ErrorShown(), "");
  EXPECT_EQ(game.Profile().PawnCount, 50);

  // Confirmed before the dialog has finished opening: the purchase's close waits for the
  // opening and the dialog goes, rather than standing with its spinner for good.
  int announced = 0;
  game.Dialog().OnPurchaseOver.Add([&](const std::string&) { ++announced; });
  game.w().TapNode(*game.ShowOffer("crown_swift"));
  game.w().runner.Step();
  ASSERT_TRUE(game.Dialog().IsTransitioning());
  game.Dialog().Confirm(true);
  game.w().runner.Step(4);  // the 0.1 s announcement comes while the dialog still opens
  ASSERT_EQ(announced, 1);
  game.w().runner.Step(30);
  EXPECT_FALSE(game.Dialog().IsOpen());
  EXPECT_FALSE(game.w().Shown("Popups/QuickPurchase/Dialog"));
  EXPECT_TRUE(game.Profile().Owns("crown_swift"));
}

TEST(Shop, AnOfferTappedWhileTheDialogClosesDoesNotReopenIt) {
  ArmyShopWorld game;
  game.Profile().PawnCount = 5000;
  game.GoTo(SubMenu::Shop);
  game.w().TapNode(*game.ShowOffer("set_grove"));
  game.w().runner.Step(10);
  game.TapCancel();
  game.w().runner.Step();
  ASSERT_TRUE(game.Dialog().IsTransitioning());
  game.Shop().OnClickItemPurchase(*game.content->FindCrown("crown_swift"));
  game.w().runner.Step(20);
  EXPECT_FALSE(game.Dialog().IsOpen());
  EXPECT_EQ(game.Dialog().CurrentItemId(), "set_grove");
}

TEST(Shop, TheVideoOfferGrantsNothing) {
  ArmyShopWorld game;
  const int pawns = game.Profile().PawnCount;
  game.GoTo(SubMenu::Shop);
  game.w().Tap("View/Screens/Shop/Offers/Video");
  game.w().runner.Step(10);
  EXPECT_EQ(game.ErrorShown(), Localize("txt_shop_video_unavailable"));
  EXPECT_EQ(game.Profile().PawnCount, pawns);
}

TEST(CurrencyController, WritesAChangeWithItsSign) {
  EXPECT_EQ(CurrencyController::FormatGain(25), "+25");
  EXPECT_EQ(CurrencyController::FormatGain(-100), "-100");
  EXPECT_EQ(CurrencyController::FormatGain(0), "0");
}

}  // namespace
}  // namespace tavlo::testing
