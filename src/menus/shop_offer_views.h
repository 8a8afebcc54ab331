#pragma once
// The shop's offers: one tile per crown or skin set on sale, showing its name, price and
// picture; a tap on the tile raises its click event with the offer. ShopVideoIAP is the
// rewarded-video tile: there is no advert service, so it grants nothing and says so.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"

namespace tavlo {

class Node;
class SkinSetPreview;
struct Item;
struct SkinSet;
namespace ui {
class Picture;
class Text;
}  // namespace ui

class ShopItemCrownView : public Component {
 public:
  Event<const Item&> OnShopItemClickEvent;
  Handle<ui::Text> _price, _name;
  Handle<ui::Picture> _icon;

  void Show(const Item& item);
  void OnClick();
  const Item* Offer() const { return _item; }

 private:
  const Item* _item = nullptr;
};

class ShopSkinSetView : public Component {
 public:
  Event<const SkinSet&> OnShopSkinSetClickEvent;
  Handle<ui::Text> _price, _name;
  Handle<SkinSetPreview> _icon;      // the set's single picture: both armies together
  Handle<SkinSetPreview> _iconHome;  // the dual picture's home army
  Handle<SkinSetPreview> _iconAway;  // and its away army

  void Show(const SkinSet& set);
  void OnClick();
  const SkinSet* Offer() const { return _item; }

 private:
  const SkinSet* _item = nullptr;
};

class ShopVideoIAP : public Component {
 public:
  void OnClick();
};

}  // namespace tavlo
