#pragma once
// ArmyCrownSelectionView: the crown browser of the army screen's king card. It shows one
// crown at a time (picture, name, the king's title, short and long description) and, for
// a crown not owned, the buy control; a swipe or the arrows step through the list, each
// step fading the old crown out and the new one in, and tell the screen which crown is
// shown (OnSelectItem).
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/pointer.h"
#include "menus/screen_messages.h"

namespace tavlo {

class Animation;
class Node;
struct Item;
namespace ui {
class Picture;
class Text;
}  // namespace ui

class ArmyCrownSelectionView : public Component, public ui::PointerHandler, public ScreenMessages {
 public:
  Event<const Item&> OnSelectItem;
  Handle<ui::Picture> _itemImage;
  Handle<ui::Text> _itemTitle;
  Handle<Animation> _animation;  // "ItemViewOut" and "ItemViewIn"
  Handle<Node> _equipItemRoot;   // shown for an owned crown
  Handle<Node> _buyItemRoot;     // the buy control, for a crown not owned
  Handle<ui::Text> _buyPrice;
  Handle<ui::Text> _kingName, _shortDescription, _longDescription;

  void Show(std::vector<const Item*> items, const Item* currentItem);
  void OnClickPrevious();
  void OnClickNext();
  void OnClick();  // the buy control

  const Item* CurrentItem() const;
  const std::vector<const Item*>& Items() const { return _items; }
  bool IsMoving() const { return _isMoving; }

  // A swipe across the browser steps it.
  bool HandlesDrag() const override { return true; }
  bool CatchesTapsInRect() const override { return true; }
  void OnDrag(ui::PointerData& event) override;

  // A step cut short when the screen was left must not lock the browser.
  void OnEnterMenu() override;

 private:
  void Fill(const Item* item);
  Routine Step(int by);
  Routine ShowRoutine();

  std::vector<const Item*> _items;
  bool _isMoving = false;
  int _currentPieceIndex = 0;
};

}  // namespace tavlo
