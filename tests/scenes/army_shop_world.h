#pragma once
// The menu scene for the army screen and the shop: the shipped content with a test's own
// prices and flags, a player past the first start's guidance, and the ways a player
// reaches the screens, the offers and the purchase dialog.
#include <functional>
#include <memory>
#include <string>

#include "content/content.h"
#include "engine/store/memory_store.h"
#include "menus/sub_menu.h"
#include "scenes/menu_world.h"

namespace tavlo {
class Node;
class UserProfile;
class QuickPurchaseController;
class ShopController;
class ArmyController;
}  // namespace tavlo

namespace tavlo::testing {

// A fresh copy of the shipped content, owned by the caller, changed by `edit`.
std::shared_ptr<const Content> EditedContent(const std::function<void(Content&)>& edit);
// The swift crown and the ember-tide skin set cost 50 pawns.
std::shared_ptr<const Content> FiftyPawnContent();

class ArmyShopWorld {
 public:
  // `prepare` runs on every run of the game before its menu starts (a text engine).
  explicit ArmyShopWorld(std::shared_ptr<const Content> content = FiftyPawnContent(),
                         Language language = Language::en_US,
                         std::function<void(MenuWorld&)> prepare = nullptr);
  // The next run of the game on the same store (a restart).
  std::unique_ptr<MenuWorld> Restart();

  MemoryStore store;
  std::shared_ptr<const Content> content;
  std::function<void(MenuWorld&)> prepare;
  std::unique_ptr<MenuWorld> world;
  MenuWorld& w() { return *world; }

  UserProfile& Profile();
  // Through the side menu, as a player goes there.
  void GoTo(SubMenu menu);
  ArmyController& Army();
  ShopController& Shop();
  QuickPurchaseController& Dialog();
  // The shop's tile of an offer; null when it is not on sale.
  Node* Offer(const std::string& id);
  // The tile, scrolled into sight by swipes on the list, as a player would.
  Node* ShowOffer(const std::string& id);
  void TapConfirm();
  void TapCancel();
  // The error popup's text while it is open; empty when it is closed.
  std::string ErrorShown();
  // Starts the training match from its screen and steps until play runs.
  bool PlayTraining();
};

}  // namespace tavlo::testing
