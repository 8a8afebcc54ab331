/*
 * Fills a reward tile in one of two forms, a pawn count or a pictured item, with one title text
 * serving both. Each Show method writes its content and then has ShowItemPart switch one half on
 * and the other off, so the two are not seen together.
 */
#include "menus/result/reward_item_view.h"

#include "content/art/icon_art.h"
#include "content/art/piece_art.h"
#include "content/localize.h"
#include "content/records.h"
#include "engine/core/node.h"
#include "engine/ui/picture.h"
#include "engine/ui/text.h"
#include "menus/result/signed_number.h"

namespace tavlo {
namespace {

constexpr Color kCrownGold{0.98f, 0.78f, 0.26f, 1.0f};

}  // namespace

void RewardItemView::ShowItemPart(bool item) {
  if (Node* n = _pawnRoot.Get()) n->SetActive(!item);
  if (Node* n = _itemRoot.Get()) n->SetActive(item);
}

void RewardItemView::ShowPawn(int count) {
  if (ui::Text* t = _pawnCount.Get()) t->text = std::to_string(count);
  // A count of 5 is written as "5" in the count text, while the title's text receives "+5".
  if (ui::Text* t = _title.Get()) t->text = Localize("txt_pawnnbr", {SignedCount(count)});
  ShowItemPart(false);
}

void RewardItemView::ShowItem(const Item& item) {
  if (ui::Picture* p = _itemIcon.Get()) {
    p->shape = art::NamedShape(item.InMenuIcon);
    p->color = kCrownGold;
  }
  if (ui::Text* t = _title.Get()) t->text = Localize(item.Name);
  ShowItemPart(true);
}

// A skin set shows as its king in the set's home colour.
void RewardItemView::ShowSkinSet(const SkinSet& set) {
  if (ui::Picture* p = _itemIcon.Get()) {
    p->shape = art::PieceBody(PieceType::King);
    // A set without `SkinHome` gets a white king.
    p->color = set.SkinHome ? set.SkinHome->MainColor : Color::White();
  }
  if (ui::Text* t = _title.Get()) t->text = Localize(set.Name);
  ShowItemPart(true);
}

}  // namespace tavlo
