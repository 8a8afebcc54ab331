#pragma once
// Optional services of the match that the board and the pieces call only when the scene
// has them: the undo, the effects, and a piece's animation and sounds.
#include <string_view>

#include "content/types.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"

namespace tavlo {

class PieceBase;

class UndoHooks : public Component {
 public:
  // Every move order that starts, for either side.
  virtual void EnableUndoBtn() = 0;
  // A piece arrives, before its arrival is processed (the undo record).
  virtual void OnPieceArrival(PieceBase& piece) = 0;
  // Once used, the side's pieces die like the other side's instead of waiting hidden on
  // their cell.
  virtual bool IsUndoDone() const = 0;
  // The side whose moves it takes back: white's, unless a second player at the same
  // screen has an undo of their own for black.
  virtual bool ServesWhite() const { return true; }
};

// The undo that takes back `white`'s moves, if the scene has one.
inline UndoHooks* UndoFor(Scene& scene, bool white) {
  for (UndoHooks* u : scene.FindObjectsOfType<UndoHooks>(true))
    if (u->ServesWhite() == white) return u;
  return nullptr;
}

class EffectHooks : public Component {
 public:
  virtual void Intercept(Vec3 worldPosition) = 0;
};

class PieceAnimator : public Component {
 public:
  virtual void SetBool(std::string_view name, bool value) = 0;
  virtual void SetTrigger(std::string_view name) = 0;
};

class PieceSounds : public Component {
 public:
  virtual void PlaySelect() = 0;
  virtual void PlayStartMoving(bool mine) = 0;
  virtual void PlayStopMoving() = 0;
  virtual void PlayDeath() = 0;
  // A tap or drop on a destination while the piece cools down without the Commander
  // allowance.
  virtual void PlayOnSelectButCooldown() {}
};

}  // namespace tavlo
