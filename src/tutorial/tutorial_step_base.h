#pragma once
// TutorialStepBase: one step of the scripted tutorial. It shows its panel (with the blur
// and its in clip), begins, waits for its own condition, plays its out clip and hides.
// The step kinds say what they begin and what they wait for.
#include <string>

#include "content/types.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace tavlo {

class Animation;
class Node;
class PieceBase;

class TutorialStepBase : public Component {
 public:
  // Set in the editor.
  bool _useBlur = false;
  std::string _animInName, _animOutName;  // either may be empty
  Handle<Animation> _anim;                // may be missing
  // The layer that dims the match behind the panel and keeps taps off it.
  Handle<Node> _blurController;
  bool IsCompleted = false;
  // Begun and waiting for its condition (its in clip is over).
  bool Waiting() const { return _waiting; }

  Routine PlayStep();
  virtual void Begin() {}
  // Creates a piece on cell (x, y) for the local (white) or the remote (black) side. It
  // belongs to that side like the level's own pieces. None (and an error logged) when the
  // cell, the side or the piece template is missing.
  PieceBase* CreatePieceForPlayer(int x, int y, PieceType pieceType, const std::string& logicID,
                                  bool forLocalPlayer);
  // Sets IsCompleted and hides the step.
  void CompleteStep();

 protected:
  // The first piece in the scene with that id that still plays; none if there is none.
  PieceBase* FindPiece(const std::string& id) const;
  // Destroyed, dying, or hidden (a white piece taken while the undo is unused is kept
  // hidden, never destroyed): gone from play either way.
  static bool IsGone(const Handle<PieceBase>& piece);
  // Only `piece` takes taps; every other piece is deactivated, and any selection or drag
  // of theirs ends, so no highlighted cell of theirs still takes a tap.
  void OnlyThisPiece(PieceBase* piece);
  // The piece the step waits on.
  Handle<PieceBase> _target;
  // Completes once _target has left its cell and stopped; a target that is gone ends the
  // wait too (nothing could ever finish it then).
  Routine WaitForMove();
  // Completes once _target is gone.
  Routine WaitUntilGone();
  // The step's piece is missing: an authoring error, reported; the step completes rather
  // than wait for ever.
  void MissingPiece(const std::string& id);
  // For the log: "tutorial step 3 (WaitForCapture)".
  std::string Describe() const;
  int index = 0;  // the step's place in the tutorial, for messages
  friend class TutorialBeginner;

 private:
  bool _waiting = false;
};

// Ends a piece's selection and drag and makes it pass taps through to its cell.
void DeactivateForStep(PieceBase& piece, bool modifyColor);

}  // namespace tavlo
