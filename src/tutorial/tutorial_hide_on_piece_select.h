#pragma once
// TutorialHideOnPieceSelect: a hint (an arrow over a piece) that goes away once the player
// selects that piece. It follows the piece while shown.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace tavlo {

class PieceBase;

class TutorialHideOnPieceSelect : public Component {
 public:
  // Set in the editor.
  std::string _pieceId;
  Vec3 _offset{0, 70, 0};  // from the piece, in world units
  // The hint's picture, shown only once its piece is found (a created piece comes with
  // the step's start), so it never points at nothing.
  Handle<Node> _visual;

  PieceBase* Piece() const { return _piece.Get(); }

 protected:
  void Update() override;
  void LateUpdate() override;

 private:
  Handle<PieceBase> _piece;
};

}  // namespace tavlo
