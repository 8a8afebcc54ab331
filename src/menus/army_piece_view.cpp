/*
 * Paints one card: SetSkin colours the piece, and SetItem puts a crown on it or hides the crown.
 * Both keep the bare pointer they were given even when the picture is missing, so the skin and
 * item must outlive their use here.
 */
#include "menus/army_piece_view.h"

#include "content/art/icon_art.h"
#include "content/art/piece_art.h"
#include "content/records.h"
#include "engine/anim/animation.h"
#include "engine/core/node.h"
#include "engine/ui/picture.h"
#include "menus/skin_set_preview.h"

namespace tavlo {

void ArmyPieceView::SetSkin(const Skin* skin) {
  _skin = skin;
  if (art::PieceGraphic* g = _image.Get()) {
    g->type = _type;
    SkinSetPreview::Paint(*g, skin);
  }
}

void ArmyPieceView::SetItem(const Item* item, bool noAnim) {
  _shownItem = item;
  ui::Picture* crown = _item.Get();
  if (!crown) return;
  crown->node().SetActive(item != nullptr);
  if (!item) return;
  crown->shape = art::NamedShape(item->InGameIcon);
  // An icon name that yields no shape falls back to a stock crown.
  if (!crown->shape) crown->shape = art::CrownShape(0);
  if (!noAnim)
    if (Animation* anim = _equipAnimation.Get()) anim->Play(_equipClip);
}

}  // namespace tavlo
