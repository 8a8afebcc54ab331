#pragma once
// The side a piece belongs to, as the pieces and the board need it. The side component
// implements it.
#include <vector>

#include "content/types.h"
#include "engine/core/component.h"
#include "match/sides/side_control.h"

namespace tavlo {

class PieceBase;
struct Item;

class PieceOwner : public Component {
 public:
  virtual bool IsWhite() const = 0;
  // Where the side's orders come from; by default the local player plays white and the
  // computer black.
  virtual SideControl Control() const {
    return IsWhite() ? SideControl::LocalInput : SideControl::Computer;
  }
  // The skill of the crown the side's king wears; None without a crown.
  virtual Skill CrownSkill() const = 0;
  // A piece of this side was captured or destroyed; the side decides what follows.
  virtual void RemovePiece(PieceBase* taken, PieceBase* taking) = 0;
  virtual PieceBase* King() = 0;
  // The crown the side's king wears, none without one (the Commander gauge reads its
  // fraction).
  virtual const Item* CurrentItem() const { return nullptr; }
  // A move order of the local input; by default straight to the board at the match time.
  virtual void CmdMovePieceToCell(int x, int y, PieceBase* piece);
  // A crown skill's target choice: the side's pieces take taps and hand them to the skill.
  virtual void StartSelectionMode() {}
  virtual void StopSelectionMode() {}
  virtual bool InSelectionMode() const { return false; }
  // Every piece of the side still in play; by default the scene's pieces it owns.
  virtual std::vector<PieceBase*> AllPieces();
};

}  // namespace tavlo
