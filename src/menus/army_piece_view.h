#pragma once
// ArmyPieceView: one card of the army screen's carousel, a piece kind drawn in the
// equipped skin's colours; the king's card also wears the crown shown on it.
#include <string>

#include "content/types.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace tavlo {

class Animation;
struct Item;
struct Skin;
namespace art {
class PieceGraphic;
}
namespace ui {
class Picture;
}

class ArmyPieceView : public Component {
 public:
  PieceType _type = PieceType::Pawn;
  Handle<art::PieceGraphic> _image;
  Handle<ui::Picture> _item;  // the king's crown
  Handle<Animation> _equipAnimation;
  std::string _equipClip = "CrownEquip";
  std::string Name;  // text key of the kind's name

  PieceType Type() const { return _type; }
  art::PieceGraphic* Image() const { return _image.Get(); }
  void SetSkin(const Skin* skin);
  void SetItem(const Item* item, bool noAnim);
  const Skin* ShownSkin() const { return _skin; }
  const Item* ShownItem() const { return _shownItem; }

 private:
  const Skin* _skin = nullptr;
  const Item* _shownItem = nullptr;
};

}  // namespace tavlo
