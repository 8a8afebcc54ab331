#pragma once
// PopupRankController: the rank ladder popup. Every rank has its badge, locked above the
// player's rank and open up to it, and a frame marks the player's rank; after a match that
// changed the band, the frame slides from the old rank to the new one.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/gfx/vector_shape.h"

namespace tavlo {

class AudioSource;
class Node;
class PopupController;
struct Rank;
namespace ui {
class Picture;
}

class PopupRankController : public Component {
 public:
  std::shared_ptr<const gfx::VectorShape> _lockIcon;
  std::shared_ptr<const gfx::VectorShape> _unlockIcon;
  Handle<Node> _stroke;
  std::vector<Handle<ui::Picture>> _rankLockIcon;  // one per rank, in the catalogue's order
  Handle<Node> _closeButton;
  Handle<AudioSource> _rankUp;
  Handle<AudioSource> _rankDown;
  Handle<PopupController> _popup;

  // The control that opens the ladder: the close button and the player's rank.
  void SetCurrentRank();
  // A rank the catalogue does not hold leaves the ladder as it is, with a warning.
  void SetRank(const Rank* rank);
  Routine GoToRank(const Rank* oldRank, const Rank* newRank);

  int MarkedRank() const { return _marked; }

 private:
  Node* Row(int rankIndex) const;
  int _marked = -1;
};

}  // namespace tavlo
