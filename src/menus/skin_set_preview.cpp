/*
 * Colours a home and an away piece from a skin set; a missing away skin falls back to the home
 * skin, and a null skin paints the piece in the plain white colours.
 */
#include "menus/skin_set_preview.h"

#include "content/art/piece_art.h"
#include "content/records.h"

namespace tavlo {

void SkinSetPreview::Paint(art::PieceGraphic& graphic, const Skin* skin) {
  graphic.colors = skin ? art::ColorsOf(*skin) : art::WhiteSkin();
}

void SkinSetPreview::Show(const SkinSet& set) {
  ShowSkins(set.SkinHome, set.SkinAway ? set.SkinAway : set.SkinHome);
}

void SkinSetPreview::ShowSkins(const Skin* homeSkin, const Skin* awaySkin) {
  if (art::PieceGraphic* g = home.Get()) Paint(*g, homeSkin);
  if (art::PieceGraphic* g = away.Get()) Paint(*g, awaySkin);
}

}  // namespace tavlo
