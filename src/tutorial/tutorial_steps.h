#pragma once
// The six step kinds of the scripted tutorial.
#include <string>
#include <vector>

#include "content/tutorial_data.h"
#include "tutorial/tutorial_step_base.h"

namespace tavlo {

// Waits for its delay (-1: none) or its continue control.
class TutorialStepDialogWithDelay : public TutorialStepBase {
 public:
  float _delay = -1.0f;
  bool skip = false;
  void Begin() override;
  // Bound to the dialog's continue control.
  void CompleteImmediate() { skip = true; }

 private:
  Routine Wait();
};

// Creates a white piece and waits for it to move.
class TutorialStepSpawnAndMove : public TutorialStepBase {
 public:
  int _x = 0, _y = 0;
  PieceType _pieceType = PieceType::Pawn;
  std::string _pieceId;
  void Begin() override;
};

// Waits for a named piece to move. Only the piece id has an effect.
class TutorialStepWaitForPieceToMove : public TutorialStepBase {
 public:
  float _delay = 0.0f;
  std::string _pieceId;
  bool skip = false;
  void Begin() override;
};

// Creates a black piece and waits for it to be taken.
class TutorialStepSpawnAndWaitForCapture : public TutorialStepBase {
 public:
  int _x = 0, _y = 0;
  PieceType _pieceType = PieceType::Pawn;
  std::string _pieceId;
  void Begin() override;
};

// Waits for a named piece to be gone, then gives every white piece its taps back.
class TutorialStepWaitForCapture : public TutorialStepBase {
 public:
  std::string _pieceId;
  void Begin() override;

 private:
  Routine Wait();
};

// Creates black pieces, then waits for a named piece to be selected.
class TutorialStepSpawnEnemyAndWaitSelection : public TutorialStepBase {
 public:
  std::vector<TutorialSpawnParameters> _pieces;
  std::string _pieceToSelect;
  void Begin() override;

 private:
  Routine Wait();
};

}  // namespace tavlo
