#pragma once
// ShopController: the shop screen. It lists every crown and skin set still on sale (not
// hidden from the store, not owned), crowns first, each on a tile made from its object
// template, and opens the purchase dialog for the tile tapped. The lists are rebuilt on
// every entry, after every purchase and whenever the dialog closes, so an owned offer
// never shows.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "menus/screen_messages.h"

namespace tavlo {

class Animation;
class Node;
struct Item;
struct SkinSet;
namespace ui {
class Picture;
}

class ShopController : public Component, public ScreenMessages {
 public:
  std::string _crownOfferTemplate = "ShopCrownOffer";
  std::string _skinSetOfferTemplate = "ShopSkinSetOffer";
  Handle<Node> _itemRoot;  // the tiles' parent, laid out top to bottom
  Handle<Node> _itemTab;
  Handle<Animation> _itemTabAnimation;
  std::string _itemTabClip = "ShopTabIn";
  Color _selectedTab{0.98f, 0.78f, 0.26f, 1.0f};
  Color _unselectedTab{0.20f, 0.23f, 0.30f, 1.0f};
  Handle<ui::Picture> _itemButton;
  Handle<Node> _emptyText;  // shown when everything is owned
  // The tiles' layout: the height of one tile with its gap, and of what stands above
  // the first (the video tile).
  float _tileStep = 170.0f;
  float _topInset = 0.0f;

  void OnEnterMenu() override;
  void OnQuitMenu() override {}
  void ShowProducts();
  void ShowItem();
  void OnClickItemPurchase(const Item& item);
  void OnClickSkinSetPurchase(const SkinSet& skinSet);
  void OnPurchaseOver(const std::string& itemId);

  // The offers shown now, in order (ids).
  std::vector<std::string> OfferIds() const;

 protected:
  void Destroyed() override;

 private:
  void ListenToPurchases();

  ListenerId _purchaseListener = 0;
};

}  // namespace tavlo
