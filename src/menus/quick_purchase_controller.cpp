/*
 * Sells one offer at a time. Both Show overloads fill the dialog through BeginShow, which keeps
 * the id, type and signed price that Confirm later works from. A purchase changes and saves the
 * profile first, then the Complete routine announces it and closes the dialog. Update finishes
 * what Close could not do at once, and has the shop show its products again after the dialog has
 * gone.
 */
#include "menus/quick_purchase_controller.h"

#include <algorithm>

#include "content/art/icon_art.h"
#include "content/localize.h"
#include "content/records.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/picture.h"
#include "engine/ui/text.h"
#include "menus/currency_controller.h"
#include "menus/error_popup_controller.h"
#include "menus/menu_flow_controller.h"
#include "menus/popup_controller.h"
#include "menus/shop_controller.h"
#include "menus/skin_set_preview.h"
#include "profile/user_data_manager.h"

namespace tavlo {

void QuickPurchaseController::Created() {
  // The first controller created stays the instance; Destroyed clears the pointer just for that
  // one, so a second controller going away does no harm to it.
  if (!instance_) instance_ = this;
}

void QuickPurchaseController::Destroyed() {
  if (instance_ == this) instance_ = nullptr;
}

// False without a popup, and Confirm then does nothing.
bool QuickPurchaseController::IsOpen() const {
  return _popup && _popup->IsOpen();
}

bool QuickPurchaseController::IsTransitioning() const {
  return _popup && _popup->IsTransitioning();
}

bool QuickPurchaseController::BeginShow(const std::string& id, const std::string& type, int price,
                                        const std::string& name,
                                        const std::string& longDescription) {
  // Opening or closing: a tap on an offer meanwhile does not reopen it.
  if (IsTransitioning() || IsOpen()) return false;
  // Held as the change to the balance: a price of 500 becomes -500, which Confirm adds to
  // PawnCount and passes on to the currency display.
  _virtualPrice = -price;
  if (_errorText) _errorText->text.clear();
  _currentItemId = id;
  _currentItemType = type;
  if (_itemName) _itemName->text = Localize(name);
  if (_priceVirtual) {
    _priceVirtual->text = std::to_string(price);
    if (Node* parent = _priceVirtual->node().parent()) parent->SetActive(true);
  }
  if (_itemLongDescription) _itemLongDescription->text = Localize(longDescription);
  if (_currencyValue) _currencyValue->SetActive(false);
  if (_offlineRoot) _offlineRoot->SetActive(false);
  if (_itemRoot) _itemRoot->SetActive(true);
  if (_spinner) _spinner->SetActive(false);
  if (_confirmButton) _confirmButton->SetActive(true);
  _closeWhenOpened = false;
  _closing = false;
  // The clip names must be in place before Open, which plays animIn straight away.
  if (PopupController* popup = _popup.Get()) {
    popup->animIn = animIn;
    popup->animOut = animOut;
    popup->closeOnBackKey = false;  // the cancel control answers the back key
    popup->Open();
  }
  return true;
}

void QuickPurchaseController::Show(const Item& item) {
  // False means the dialog is still up or moving with another offer, whose picture must not be
  // replaced.
  if (!BeginShow(item.Id, "Crown", item.Price, item.Name, item.LongDescription)) return;
  if (ui::Picture* image = _itemImage.Get()) {
    image->shape = art::NamedShape(item.InMenuIcon);
    // An icon name that yields no shape falls back to the first crown shape, so the picture is not
    // left blank.
    if (!image->shape) image->shape = art::CrownShape(0);
    image->node().SetActive(true);
  }
  if (_skinSetImage) _skinSetImage->SetActive(false);
}

void QuickPurchaseController::Show(const SkinSet& item) {
  if (!BeginShow(item.Id, "SkinSet", item.Price, item.Name, item.LongDescription)) return;
  // The dialog is reused for both kinds of offer, so each Show hides the picture the other one may
  // have left.
  if (_itemImage) _itemImage->node().SetActive(false);
  if (Node* preview = _skinSetImage.Get()) {
    preview->SetActive(true);
    if (auto* p = preview->GetComponent<SkinSetPreview>()) p->Show(item);
  }
}

void QuickPurchaseController::Confirm(bool confirmed) {
  if (!IsOpen() || _currentItemId.empty()) return;
  if (!confirmed) {
    Close();
    return;
  }
  if (_errorText) _errorText->text.clear();
  UserDataManager* data = UserDataManager::Instance();
  UserProfile* profile = data ? data->Profile() : nullptr;
  if (!profile) {
    log().Error("QuickPurchaseController: no profile to buy \"" + _currentItemId + "\" with");
    Close();
    return;
  }
  // Checked before the balance is touched, so an item already owned is not charged again.
  if (profile->Owns(_currentItemId)) {
    log().Warning("QuickPurchaseController: \"" + _currentItemId + "\" is owned already");
    Close();
    return;
  }
  // A balance of 300 and a price of 500 give 300 - 500 = -200, which is refused; a balance of
  // exactly 500 gives 0 and passes.
  if (profile->PawnCount + _virtualPrice < 0) {
    Refuse();
    return;
  }
  // Hidden before the purchase so it cannot be tapped again during the wait in Complete; the next
  // BeginShow brings it back.
  if (_confirmButton) _confirmButton->SetActive(false);
  if (_spinner) _spinner->SetActive(true);
  // The price and the item change together, and are stored before anything is shown.
  profile->PawnCount += _virtualPrice;
  profile->Inventory.push_back(_currentItemId);
  data->UpdateInformation(profile->Id);
  (void)data->SaveProfileLocal();  // a failure is told by the profile service's notice
  log().Info("purchase: " + _currentItemType + " \"" + _currentItemId + "\" for " +
             std::to_string(-_virtualPrice) + " pawns");
  if (CurrencyController* currency = CurrencyController::Instance())
    currency->ShowModifyCurrency(_virtualPrice);
  StartRoutine(Complete(_currentItemId));
}

void QuickPurchaseController::Refuse() {
  if (_errorText) _errorText->text = Localize("txt_insufficientfunds");
  Close();
  // The dialog goes; the reason stays on screen until the player has read it.
  if (ErrorPopupController* error = ErrorPopupController::Instance())
    error->ShowError("txt_insufficientfunds", false);
  // A refusal on another screen, such as the shop itself, leaves the player there.
  MenuFlowController* nav = MenuFlowController::Instance();
  if (nav && nav->CurrentSubMenu() == SubMenu::Army) nav->GoToSubMenu(SubMenu::Shop, true);
}

// The id is taken by value because the routine outlives the call that starts it, and
// _currentItemId may belong to another offer by the time the wait ends. Listeners are told before
// the close begins.
Routine QuickPurchaseController::Complete(std::string itemId) {
  co_await WaitSeconds{0.1};
  OnPurchaseOver.Invoke(itemId);
  Close();
}

void QuickPurchaseController::Close() {
  PopupController* popup = _popup.Get();
  if (!popup || !popup->IsOpen()) return;
  // PopupController clears isOpen as soon as its close starts, so open and transitioning together
  // mean the entry clip is running. It ignores a Close during that clip, hence the flag that
  // Update acts on.
  if (popup->IsTransitioning()) {
    // Still opening: close as soon as it stands open, never leaving it up with its spinner.
    _closeWhenOpened = true;
    return;
  }
  _closeWhenOpened = false;
  _closing = true;
  popup->Close();
}

void QuickPurchaseController::Update() {
  PopupController* popup = _popup.Get();
  if (!popup) return;
  if (_closeWhenOpened && popup->IsOpen() && !popup->IsTransitioning()) Close();
  // isOpen drops when the exit clip starts, so the dialog is hidden only when both flags are down.
  // Clearing _closing keeps the shop refresh to one per close.
  if (_closing && !popup->IsOpen() && !popup->IsTransitioning()) {
    _closing = false;
    if (ShopController* shop = scene().FindObjectOfType<ShopController>()) shop->ShowProducts();
  }
}

}  // namespace tavlo
