#pragma once
// What the board and the pieces read from the match flow: the logic clock that drives
// travel and cooldowns, its scale, and the pause flag. The match controller implements
// it; tests put a small stand-in in the scene.
#include <string>

#include "content/types.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"

namespace tavlo {

struct Skin;

class MatchClock : public Component {
 public:
  // Grows by the frame time times LogicTimeScale; stands still while a round is over.
  virtual double LogicScaledTime() const = 0;
  virtual float LogicTimeScale() const = 0;
  // True during set-up and after the end: moves reserve nothing and count for nothing.
  virtual bool GamePaused() const = 0;
  // Speed of the placement moves made while paused.
  virtual float ReplacementSpeed() const = 0;
  virtual GameObjective Objective() const { return GameObjective::TakeKing; }
  // A tutorial level places its pieces itself: they skip the spawn points.
  virtual bool TutorialModifier() const { return false; }

  // Looks of the move input that the match flow sets in the editor.
  // The drag ghost's object template; empty: the built-in one.
  virtual const std::string& GhostTemplateRed() const {
    static const std::string none;
    return none;
  }
  virtual Color CommanderNormalColor() const { return {1, 1, 1, 1}; }
  virtual Color CommanderOrderGivenColor() const { return {1, 0.8f, 0.2f, 1}; }
  // The skins of the two sides once they are known (the side colours wait for them).
  virtual const Skin* LocalPlayerSkin() const { return nullptr; }
  virtual const Skin* RemotePlayerSkin() const { return nullptr; }
};

// The first live component of type T in the scene, kept in `cache` while it lives.
template <class T>
T* FindCached(Scene& scene, Handle<T>& cache) {
  if (T* t = cache.Get()) return t;
  cache = scene.FindObjectOfType<T>(true);
  return cache.Get();
}

}  // namespace tavlo
