/*
 * Builds the shop's list from the content tables, crowns first and then skin sets, leaving out
 * offers that are hidden or already owned. A click on a tile opens the purchase dialog, whose
 * OnPurchaseOver event brings control back here to rebuild the list. The subscription to that
 * event is made when an offer is clicked, not on entry, and Destroyed removes it.
 */
#include "menus/shop_controller.h"

#include "content/game_data_manager.h"
#include "content/records.h"
#include "engine/anim/animation.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/picture.h"
#include "menus/quick_purchase_controller.h"
#include "menus/shop_offer_views.h"
#include "profile/user_data_manager.h"

namespace tavlo {
void ShopController::OnEnterMenu() {
  if (Node* root = _itemRoot.Get()) root->localPosition = {};  // the list opens at its top
  ShowProducts();
  ShowItem();
}

void ShopController::Destroyed() {
  if (QuickPurchaseController* dialog = QuickPurchaseController::Instance();
      dialog && _purchaseListener)
    dialog->OnPurchaseOver.Remove(_purchaseListener);
}

void ShopController::ShowProducts() {
  Node* root = _itemRoot.Get();
  if (!root) return;
  for (const auto& child : root->children()) scene().Destroy(child.get());
  const GameDataManager* data = GameDataManager::Instance;
  UserDataManager* profiles = UserDataManager::Instance();
  const UserProfile* profile = profiles ? profiles->Profile() : nullptr;
  // Checked after the old tiles are cleared, so without game data no stale offers stay on show.
  if (!data) return;
  auto onSale = [&](const std::string& id, bool hidden) {
    // Without a profile nothing counts as owned, and every offer that is not hidden is listed.
    return !hidden && !(profile && profile->Owns(id));
  };
  std::vector<const Item*> crowns;
  if (const PieceData* king = data->GetPieceData(PieceType::King))
    for (const Item* crown : king->AvailableItems())
      if (crown && onSale(crown->Id, crown->HideInStore)) crowns.push_back(crown);
  std::vector<const SkinSet*> sets;
  for (const SkinSet* set : data->SkinSets())
    if (set && onSale(set->Id, set->HideFromStore)) sets.push_back(set);

  // The list grows downwards from the top of its scroll view.
  const size_t count = crowns.size() + sets.size();
  // Positions are measured from the middle of the list. An inset of 20 and a step of 100 with
  // three offers give a height of 320 and a `top` of 140, so the tiles stand at 90, -10 and -110.
  root->rect.size.y = _topInset + _tileStep * static_cast<float>(count);
  const float top = root->rect.size.y * 0.5f - _topInset;
  size_t index = 0;
  auto place = [&](const std::string& templateName) -> Node* {
    Node* tile = scene().Instantiate(templateName, root);
    if (tile)
      tile->localPosition = {0.0f, top - _tileStep * (static_cast<float>(index) + 0.5f), 0.0f};
    // The slot is used up even when no tile could be made, so later tiles keep the places that the
    // height was worked out for.
    ++index;
    return tile;
  };
  for (const Item* crown : crowns) {
    Node* tile = place(_crownOfferTemplate);
    auto* view = tile ? tile->GetComponentInChildren<ShopItemCrownView>(true) : nullptr;
    if (!view) {
      log().Error("ShopController: the crown offer template has no ShopItemCrownView");
      continue;
    }
    view->Show(*crown);
    view->OnShopItemClickEvent.Add(*this, [this](const Item& i) { OnClickItemPurchase(i); });
  }
  for (const SkinSet* set : sets) {
    Node* tile = place(_skinSetOfferTemplate);
    auto* view = tile ? tile->GetComponentInChildren<ShopSkinSetView>(true) : nullptr;
    if (!view) {
      log().Error("ShopController: the skin set offer template has no ShopSkinSetView");
      continue;
    }
    view->Show(*set);
    view->OnShopSkinSetClickEvent.Add(*this,
                                      [this](const SkinSet& s) { OnClickSkinSetPurchase(s); });
  }
  if (_emptyText) _emptyText->SetActive(count == 0);
}

std::vector<std::string> ShopController::OfferIds() const {
  std::vector<std::string> ids;
  if (!_itemRoot) return ids;
  for (const auto& child : _itemRoot->children()) {
    // Tiles cleared by ShowProducts can still be among the children for a while, and their offers
    // must not be reported.
    if (child->IsDestroyed()) continue;
    if (auto* c = child->GetComponentInChildren<ShopItemCrownView>(true); c && c->Offer())
      ids.push_back(c->Offer()->Id);
    else if (auto* s = child->GetComponentInChildren<ShopSkinSetView>(true); s && s->Offer())
      ids.push_back(s->Offer()->Id);
  }
  return ids;
}

void ShopController::ShowItem() {
  if (ui::Picture* button = _itemButton.Get()) button->color = _selectedTab;
  if (Node* tab = _itemTab.Get()) tab->SetActive(true);
  if (Animation* anim = _itemTabAnimation.Get()) anim->Play(_itemTabClip);
}

void ShopController::ListenToPurchases() {
  QuickPurchaseController* dialog = QuickPurchaseController::Instance();
  // Runs at each click on an offer, so it must not add a second handler. The dialog is asked as
  // well as the stored id, because a different dialog may be in place since the id was issued.
  if (!dialog || (_purchaseListener && dialog->OnPurchaseOver.Contains(_purchaseListener))) return;
  _purchaseListener =
      dialog->OnPurchaseOver.Add(*this, [this](const std::string& id) { OnPurchaseOver(id); });
}

void ShopController::OnClickItemPurchase(const Item& item) {
  if (QuickPurchaseController* dialog = QuickPurchaseController::Instance()) {
    dialog->Show(item);
    ListenToPurchases();
  }
}

void ShopController::OnClickSkinSetPurchase(const SkinSet& skinSet) {
  if (QuickPurchaseController* dialog = QuickPurchaseController::Instance()) {
    dialog->Show(skinSet);
    ListenToPurchases();
  }
}

void ShopController::OnPurchaseOver(const std::string&) {
  // The id is not needed: the rebuild checks ownership afresh and drops whatever the profile now
  // owns.
  ShowProducts();
}

}  // namespace tavlo
