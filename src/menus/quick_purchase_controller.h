#pragma once
// QuickPurchaseController: the purchase dialog for one crown or skin set, opened from the
// shop and from the army screen's crown browser. Confirming takes the price off the pawn
// balance and adds the offer to the inventory in one step, saves the profile at once and
// then announces the purchase (OnPurchaseOver) so the open screen can refresh itself.
// A balance that does not cover the price is refused with "not enough pawns", told in the
// error popup (a player who came from the army screen is taken to the shop); declining
// just closes the dialog.
//
// The dialog opens and closes through its PopupController (clips "QuickPurchaseIn" and
// "QuickPurchaseOut"); while either runs, a Show is ignored, and a Close waits for the
// opening to end.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"

namespace tavlo {

class Node;
class PopupController;
struct Item;
struct SkinSet;
namespace ui {
class Picture;
class Text;
}  // namespace ui

class QuickPurchaseController : public Component {
 public:
  static QuickPurchaseController* Instance() { return instance_; }

  Event<const std::string&> OnPurchaseOver;

  Handle<PopupController> _popup;  // shows and hides the dialog, with the blur
  Handle<Node> _spinner;
  Handle<Node> _itemRoot;
  Handle<Node> _offlineRoot;
  Handle<ui::Picture> _itemImage;  // a crown's menu icon
  Handle<Node> _skinSetImage;      // a skin set's two armies, when one is shown
  Handle<ui::Text> _itemName, _itemLongDescription, _errorText;
  Handle<ui::Text> _priceVirtual;
  Handle<Node> _confirmButton;
  Handle<Node> _currencyValue;
  std::string animIn = "QuickPurchaseIn";
  std::string animOut = "QuickPurchaseOut";

  void Show(const Item& item);
  void Show(const SkinSet& item);
  // The confirm control calls it with true, the cancel control with false.
  void Confirm(bool confirmed);
  void Close();

  int VirtualPrice() const { return _virtualPrice; }
  const std::string& CurrentItemId() const { return _currentItemId; }
  const std::string& CurrentItemType() const { return _currentItemType; }
  bool IsOpen() const;
  bool IsTransitioning() const;

 protected:
  void Created() override;
  void Update() override;
  void Destroyed() override;

 private:
  bool BeginShow(const std::string& id, const std::string& type, int price, const std::string& name,
                 const std::string& longDescription);
  Routine Complete(std::string itemId);
  void Refuse();

  static inline thread_local QuickPurchaseController* instance_ = nullptr;
  std::string _currentItemId;
  std::string _currentItemType;
  int _virtualPrice = 0;
  bool _closeWhenOpened = false;  // a Close asked for while the dialog was opening
  bool _closing = false;          // hidden once its close has run
};

}  // namespace tavlo
