/*
 * Fills the shop's tiles from content records and passes taps on to listeners. Show keeps the
 * address of the record, not a copy, so the record must outlive the tile. OnClick raises the event
 * with that same record and does nothing before the first Show. The video tile has no record: it
 * logs and opens an error popup.
 */
#include "menus/shop_offer_views.h"

#include "content/art/icon_art.h"
#include "content/localize.h"
#include "content/records.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/picture.h"
#include "engine/ui/text.h"
#include "menus/error_popup_controller.h"
#include "menus/skin_set_preview.h"

namespace tavlo {

void ShopItemCrownView::Show(const Item& item) {
  _item = &item;
  if (_price) _price->text = std::to_string(item.Price);
  if (_name) _name->text = Localize(item.Name);
  if (ui::Picture* icon = _icon.Get()) {
    icon->shape = art::NamedShape(item.InMenuIcon);
    if (!icon->shape) {
      log().Warning("shop: no picture is drawn for \"" + item.InMenuIcon + "\"; showing a crown");
      icon->shape = art::CrownShape(0);
    }
  }
}

void ShopItemCrownView::OnClick() {
  if (_item) OnShopItemClickEvent.Invoke(*_item);
}

void ShopSkinSetView::Show(const SkinSet& set) {
  _item = &set;
  if (_price) _price->text = std::to_string(set.Price);
  if (_name) _name->text = Localize(set.Name);
  const bool dual = set.UseDualIcon;
  // Both branches set every preview's active state, so a tile shown again with another kind of set
  // switches over fully.
  for (SkinSetPreview* p : {_iconHome.Get(), _iconAway.Get()})
    if (p) p->node().SetActive(dual);
  if (SkinSetPreview* single = _icon.Get()) {
    single->node().SetActive(!dual);
    single->Show(set);
  }
  if (dual) {
    // Without an away skin the home skin stands in.
    const Skin* away = set.SkinAway ? set.SkinAway : set.SkinHome;
    // One skin goes in twice, so both pieces of this preview match.
    if (_iconHome) _iconHome->ShowSkins(set.SkinHome, set.SkinHome);
    if (_iconAway) _iconAway->ShowSkins(away, away);
  }
}

void ShopSkinSetView::OnClick() {
  if (_item) OnShopSkinSetClickEvent.Invoke(*_item);
}

void ShopVideoIAP::OnClick() {
  log().Info("shop: no advert service; the video offer grants nothing");
  if (ErrorPopupController* error = ErrorPopupController::Instance())
    error->ShowError("txt_shop_video_unavailable", false);
}

}  // namespace tavlo
