#pragma once
// The side a piece belongs to, as the pieces and the board need it. The side component
// implements it.
#include "content/types.h"
#include "engine/core/component.h"

namespace tavlo {

class PieceBase;

class PieceOwner : public Component {
 public:
  virtual bool IsWhite() const = 0;
  // The skill of the crown the side's king wears; None without a crown.
  virtual Skill CrownSkill() const = 0;
  // A piece of this side was captured or destroyed; the side decides what follows.
  virtual void RemovePiece(PieceBase* taken, PieceBase* taking) = 0;
  virtual PieceBase* King() = 0;
};

}  // namespace tavlo
