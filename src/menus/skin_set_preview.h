#pragma once
// SkinSetPreview: a skin set shown by its two armies, a piece in the home skin's colours
// beside one in the away skin's (the pictures of the sets are drawn, not loaded).
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace tavlo {

struct Skin;
struct SkinSet;
namespace art {
class PieceGraphic;
}

class SkinSetPreview : public Component {
 public:
  Handle<art::PieceGraphic> home;
  Handle<art::PieceGraphic> away;

  void Show(const SkinSet& set);
  void ShowSkins(const Skin* homeSkin, const Skin* awaySkin);
  // One skin on one piece (a card of the army screen).
  static void Paint(art::PieceGraphic& graphic, const Skin* skin);
};

}  // namespace tavlo
