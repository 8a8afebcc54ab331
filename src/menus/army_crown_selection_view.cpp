/*
 * Steps through a list of crowns handed in by the caller and paints the one at the current index.
 * Show replaces the list and fills the view at once, with no fade and no event. Arrows and swipes
 * go through Step, which moves the index and lets ShowRoutine fade out, fill, raise OnSelectItem
 * and fade in. _isMoving is held for that whole run, and a step asked for meanwhile is dropped.
 * The list holds bare pointers, so the items must outlive their stay in it.
 */
#include "menus/army_crown_selection_view.h"

#include <algorithm>

#include "content/art/icon_art.h"
#include "content/localize.h"
#include "content/records.h"
#include "engine/anim/animation.h"
#include "engine/core/node.h"
#include "engine/ui/picture.h"
#include "engine/ui/text.h"
#include "menus/quick_purchase_controller.h"
#include "profile/user_data_manager.h"

namespace tavlo {
namespace {

bool Owned(const Item& item) {
  UserDataManager* data = UserDataManager::Instance();
  return data && data->Profile() && data->Profile()->Owns(item.Id);
}

}  // namespace

const Item* ArmyCrownSelectionView::CurrentItem() const {
  if (_currentPieceIndex < 0 || _currentPieceIndex >= static_cast<int>(_items.size()))
    return nullptr;
  return _items[static_cast<size_t>(_currentPieceIndex)];
}

void ArmyCrownSelectionView::Show(std::vector<const Item*> items, const Item* currentItem) {
  _items = std::move(items);
  const auto at = std::find(_items.begin(), _items.end(), currentItem);
  // A crown missing from the list falls back to index 0; with an empty list CurrentItem then gives
  // null and Fill clears the view.
  _currentPieceIndex = at == _items.end() ? 0 : static_cast<int>(at - _items.begin());
  Fill(CurrentItem());
}

void ArmyCrownSelectionView::Fill(const Item* item) {
  if (ui::Picture* image = _itemImage.Get()) {
    image->shape = item ? art::NamedShape(item->InMenuIcon) : nullptr;
    if (item && !image->shape) image->shape = art::CrownShape(0);
  }
  auto set = [](const Handle<ui::Text>& text, const std::string& key) {
    if (ui::Text* t = text.Get()) t->text = key.empty() ? std::string() : Localize(key);
  };
  set(_itemTitle, item ? item->Name : "");
  set(_kingName, item ? item->KingName : "");
  set(_shortDescription, item ? item->ShortDescription : "");
  set(_longDescription, item ? item->LongDescription : "");
  const bool owned = item && Owned(*item);
  // With no item both roots are hidden, since owned is false as well.
  if (_buyItemRoot) _buyItemRoot->SetActive(item && !owned);
  if (_equipItemRoot) _equipItemRoot->SetActive(owned);
  if (_buyPrice) _buyPrice->text = item ? std::to_string(item->Price) : std::string();
}

void ArmyCrownSelectionView::OnEnterMenu() {
  _isMoving = false;
  // A step cut short may also have left the view partly faded, so it is put into the fade-in
  // clip's pose.
  if (Animation* anim = _animation.Get()) anim->Sample("ItemViewIn", 1.0f);
}

void ArmyCrownSelectionView::OnDrag(ui::PointerData& event) {
  if (event.delta.x < -10.0f)
    StartRoutine(Step(1));
  else if (event.delta.x > 10.0f)
    StartRoutine(Step(-1));
}

void ArmyCrownSelectionView::OnClickPrevious() {
  StartRoutine(Step(-1));
}

void ArmyCrownSelectionView::OnClickNext() {
  StartRoutine(Step(1));
}

void ArmyCrownSelectionView::OnClick() {
  const Item* item = CurrentItem();
  QuickPurchaseController* dialog = QuickPurchaseController::Instance();
  if (item && dialog) dialog->Show(*item);
}

Routine ArmyCrownSelectionView::Step(int by) {
  if (_isMoving || _items.empty()) co_return;
  const int n = static_cast<int>(_items.size());
  // The second remainder keeps the index in range when stepping back: with 5 crowns, index 0 and
  // by -1 give -1, then 4; index 4 and by 1 give 0.
  _currentPieceIndex = ((_currentPieceIndex + by) % n + n) % n;
  co_await ShowRoutine();
}

Routine ArmyCrownSelectionView::ShowRoutine() {
  _isMoving = true;
  Animation* anim = _animation.Get();
  // If the clip can't play, the wait is skipped and the crown still changes.
  if (anim && anim->Play("ItemViewOut"))
    while (anim->IsPlaying("ItemViewOut")) co_await NextFrame{};
  // Read after the fade-out, so a list replaced by Show in the meantime is the one used.
  const Item* item = CurrentItem();
  Fill(item);
  if (item) OnSelectItem.Invoke(*item);
  if (anim && anim->Play("ItemViewIn"))
    while (anim->IsPlaying("ItemViewIn")) co_await NextFrame{};
  _isMoving = false;
}

}  // namespace tavlo
