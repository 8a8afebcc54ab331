#pragma once
// RewardItemView: one tile of the result screen's rewards: pawns won, or an item (a crown
// or a skin set) with its picture and name.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace tavlo {

class Node;
struct Item;
struct SkinSet;
namespace ui {
class Picture;
class Text;
}  // namespace ui

class RewardItemView : public Component {
 public:
  Handle<ui::Text> _pawnCount;
  Handle<ui::Text> _title;
  Handle<Node> _pawnRoot;
  Handle<Node> _itemRoot;
  Handle<ui::Picture> _itemIcon;

  void ShowPawn(int count);
  void ShowItem(const Item& item);
  void ShowSkinSet(const SkinSet& set);

 private:
  void ShowItemPart(bool item);
};

}  // namespace tavlo
