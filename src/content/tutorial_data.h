#pragma once
// The scripted tutorial as designers author it: a list of steps, each with its panel's
// text and clips and the one thing it waits for. A level whose objective is Tutorial
// names its tutorial among its InGameStaticTemplate; the game scene builds the tutorial
// object from this record.
#include <string>
#include <vector>

#include "content/types.h"

namespace tavlo {

enum class TutorialStepKind : int32_t {
  DialogWithDelay = 0,             // a delay, or the dialog's continue control
  SpawnAndMove = 1,                // a created white piece leaves its cell and stops
  WaitForPieceToMove = 2,          // a named piece leaves its cell and stops
  SpawnAndWaitForCapture = 3,      // a created black piece is gone
  WaitForCapture = 4,              // a named piece is gone
  SpawnEnemyAndWaitSelection = 5,  // black pieces are created; a named piece is selected
};
const char* TutorialStepKindName(TutorialStepKind kind);

// A piece a step creates.
struct TutorialSpawnParameters {
  int _x = 0;
  int _y = 0;
  tavlo::PieceType _pieceType = tavlo::PieceType::Pawn;
  std::string _pieceId;

  int X() const { return _x; }
  int Y() const { return _y; }
  tavlo::PieceType PieceType() const { return _pieceType; }
  const std::string& PieceId() const { return _pieceId; }
};

// A clip a step's panel can play: a fade in or out over its length.
struct TutorialClipData {
  std::string Name;
  float Length = 0.4f;
  bool FadeIn = true;
  bool Loop = false;  // a looping clip never ends: no step may wait on one
};

struct TutorialStepData {
  TutorialStepKind Kind = TutorialStepKind::DialogWithDelay;
  std::string Text;          // text key: what the panel says
  std::string ContinueText;  // text key of the dialog's continue control; empty: none
  bool _useBlur = false;     // dim the match behind the panel (and keep taps off it)
  std::string _animInName;   // clips of the tutorial's list; either may be empty
  std::string _animOutName;
  float _delay = -1.0f;  // dialogs: seconds, -1 for no limit
  bool skip = false;
  // SpawnAndMove, SpawnAndWaitForCapture: the piece created.
  int _x = 0;
  int _y = 0;
  PieceType _pieceType = PieceType::Pawn;
  std::string _pieceId;  // also the piece WaitForPieceToMove and WaitForCapture wait on
  // SpawnEnemyAndWaitSelection.
  std::vector<TutorialSpawnParameters> _pieces;
  std::string _pieceToSelect;
  std::string Hint;  // id of a piece an arrow points at until it is selected; empty: none
};

struct TutorialData {
  std::string Name;
  std::string SkipText;  // text key of the skip control
  std::vector<TutorialClipData> clips;
  std::vector<TutorialStepData> _dialogs;

  const TutorialClipData* FindClip(const std::string& name) const;
};

}  // namespace tavlo
