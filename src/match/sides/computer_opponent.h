#pragma once
// What the match asks of the computer opponent when the scene has one, so the sides and
// the recorder never depend on the opponent's code: the upgrade levels its pieces play
// at, and whether a move order now reaching the board is its own.
#include "content/types.h"
#include "engine/core/component.h"

namespace tavlo {

class ComputerOpponent : public Component {
 public:
  // A mind seated on the white side (the balance simulator's stand-in for the player)
  // upgrades nothing and orders through its side like the player.
  virtual bool PlaysWhite() const = 0;
  virtual bool UpgradesEnabled() const = 0;
  virtual int SpeedLevel(PieceType piece) const = 0;
  virtual int CooldownLevel(PieceType piece) const = 0;
  // True while the opponent hands one of its own orders to the board. Those orders are
  // no input: a replay of the same seed and input makes them again.
  virtual bool IsGivingOrder() const = 0;
};

}  // namespace tavlo
