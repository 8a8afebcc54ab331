/*
 * Puts the menu scene into a known state for army and shop tests, then drives it with taps and
 * swipes. The constructor writes the language to the store, plays one throwaway run through the
 * first start, and builds the run the tests use on that same store. The helpers that tap, look up
 * nodes or step frames go through w(), so world must hold a run whenever they are called.
 */
#include "scenes/army_shop_world.h"

#include <gtest/gtest.h>

#include "content/content_loader.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "match/flow/flow_controller.h"
#include "match/flow/in_game_intro.h"
#include "match/flow/in_game_objective_controller.h"
#include "menus/army_controller.h"
#include "menus/error_popup_controller.h"
#include "menus/popup_controller.h"
#include "menus/quick_purchase_controller.h"
#include "menus/shop_controller.h"
#include "menus/shop_offer_views.h"
#include "menus/top_bar_controller.h"
#include "profile/user_data_manager.h"

namespace tavlo::testing {

std::shared_ptr<const Content> EditedContent(const std::function<void(Content&)>& edit) {
  ContentLoad load = LoadContentDirectory(std::string(TAVLO_SOURCE_DIR) + "/assets/content");
  EXPECT_TRUE(load.ok());
  // Loaded for this caller alone, so changing it touches no other test.
  auto content = std::const_pointer_cast<Content>(load.content);
  // EXPECT_TRUE above records a failed load without leaving the function, so null content can
  // reach this point and is returned unedited.
  if (content && edit) edit(*content);
  return content;
}

std::shared_ptr<const Content> FiftyPawnContent() {
  return EditedContent([](Content& c) {
    for (auto& crown : c.crowns)
      if (crown->Id == "crown_swift") crown->Price = 50;
    for (auto& set : c.skinSets)
      if (set->Id == "set_embertide") set->Price = 50;
  });
}

ArmyShopWorld::ArmyShopWorld(std::shared_ptr<const Content> runOn, Language language,
                             std::function<void(MenuWorld&)> prepareRun)
    : content(std::move(runOn)), prepare(std::move(prepareRun)) {
  // Stored before any run exists, so both the first run and the restarted one begin with this
  // language.
  store.SetInt("language", static_cast<int>(language));
  {
    // The inner scope destroys this run before Restart builds the next, so two runs never overlap;
    // only what it left in the store carries over.
    MenuWorld first(&store, MenuWorld::GuidedFirstLogin(), content);
    if (prepare) prepare(first);
    first.Start();
  }  // past the first start's guidance
  world = Restart();
  // A player who has seen the army tutorial: its cards would hold the taps of these tests.
  Profile().Public.HasCompletedArmyTuto = true;
  (void)UserDataManager::Instance()->SaveProfileLocal();
}

std::unique_ptr<MenuWorld> ArmyShopWorld::Restart() {
  // The old run is destroyed before its successor is built on the same store. The new run is only
  // returned, so the caller must assign it to world; until then w() would dereference null.
  world.reset();
  auto next = std::make_unique<MenuWorld>(&store, MenuWorld::GuidedFirstLogin(), content);
  if (prepare) prepare(*next);
  next->Start();
  return next;
}

UserProfile& ArmyShopWorld::Profile() {
  return *UserDataManager::Instance()->Profile();
}

void ArmyShopWorld::GoTo(SubMenu menu) {
  const MenuTab tab = ScreenInfo(menu).tab;
  ASSERT_NE(tab, MenuTab::None) << SubMenuName(menu);
  w().Tap("View/TopBar/MenuButton");
  w().runner.Step(20);
  // The tab's enum value doubles as the row's child index, so the side menu's rows must keep the
  // order of MenuTab.
  Node* row = w().At("View/SideMenu")->Child(static_cast<size_t>(tab));
  ASSERT_NE(row, nullptr);
  w().TapNode(*row);
  ASSERT_TRUE(w().Settle());
  w().runner.Step(15);
  ASSERT_EQ(w().nav().CurrentSubMenu(), menu);
}

ArmyController& ArmyShopWorld::Army() {
  return *w().At("View/Screens/Army")->GetComponent<ArmyController>();
}

ShopController& ArmyShopWorld::Shop() {
  return *w().At("View/Screens/Shop")->GetComponent<ShopController>();
}

QuickPurchaseController& ArmyShopWorld::Dialog() {
  return *QuickPurchaseController::Instance();
}

Node* ArmyShopWorld::Offer(const std::string& id) {
  Node* root = Shop()._itemRoot.Get();
  for (const auto& tile : root->children()) {
    // A destroyed tile can still be listed among the children, and must not be returned as a tap
    // target.
    if (tile->IsDestroyed()) continue;
    if (auto* c = tile->GetComponent<ShopItemCrownView>(); c && c->Offer() && c->Offer()->Id == id)
      return tile.get();
    if (auto* s = tile->GetComponent<ShopSkinSetView>(); s && s->Offer() && s->Offer()->Id == id)
      return tile.get();
  }
  return nullptr;
}

Node* ArmyShopWorld::ShowOffer(const std::string& id) {
  Node* tile = Offer(id);
  Node* list = w().At("View/Screens/Shop/Offers/List");
  if (!tile || !list) return nullptr;
  const ui::Canvas* canvas = list->GetComponentInParent<ui::Canvas>();
  const gfx::RectF view = canvas->RectOf(*list);
  // Each pass measures the tile again, as the last swipe moved it. With a window from 0 to 400,
  // the tile must lie between 80 and 320: at 40 the finger drags 120 up the screen, at 350 it
  // drags 120 down. After 20 swipes the tile is returned even if still outside.
  for (int i = 0; i < 20; ++i) {
    // Both in the list's own units: the tile's centre against the visible window.
    const Vec2 at = canvas->NodeToScreen(*tile).Apply({0, 0});
    const Vec2 local = canvas->NodeToScreen(*list).Inverse().Apply(at);
    if (local.y > view.y + 80.0f && local.y < view.y + view.h - 80.0f) break;
    const Vec2 from = w().ScreenPoint(*list);
    const float dy = local.y < view.y + 80.0f ? -120.0f : 120.0f;  // screen y points down
    w().runner.Drag(from, {from.x, from.y + dy}, 4);
    w().runner.Step(30);
  }
  return tile;
}

void ArmyShopWorld::TapConfirm() {
  w().Tap("Popups/QuickPurchase/Dialog/Panel/Confirm");
}

void ArmyShopWorld::TapCancel() {
  w().Tap("Popups/QuickPurchase/Dialog/Panel/Cancel");
}

std::string ArmyShopWorld::ErrorShown() {
  ErrorPopupController* error = ErrorPopupController::Instance();
  if (!error || !error->_popupController || !error->_popupController->IsOpen()) return "";
  return error->text->text;
}

bool ArmyShopWorld::PlayTraining() {
  w().nav().OnClickOfflineTraining(content->trainingLevel);
  return w().runner.StepUntil(
      [&] {
        // The condition also acts: while no flow exists it just waits, then it dismisses whichever
        // intro card is showing on each check, until the flow is initialised and unpaused.
        FlowController* flow = FlowController::Instance();
        if (!flow) return false;
        if (auto* o = w().scene.FindObjectOfType<InGameObjectiveController>(true))
          if (InGameIntro* card = o->CurrentCard()) card->OnDismiss();
        return flow->IsInit() && !flow->GamePaused();
      },
      60 * 30);
}

}  // namespace tavlo::testing
