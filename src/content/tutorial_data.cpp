/*
 * Turns tutorial step kinds into printable names and finds a tutorial's clip by its name.
 */
#include "content/tutorial_data.h"

namespace tavlo {

const char* TutorialStepKindName(TutorialStepKind kind) {
  switch (kind) {
    case TutorialStepKind::DialogWithDelay:
      return "DialogWithDelay";
    case TutorialStepKind::SpawnAndMove:
      return "SpawnAndMove";
    case TutorialStepKind::WaitForPieceToMove:
      return "WaitForPieceToMove";
    case TutorialStepKind::SpawnAndWaitForCapture:
      return "SpawnAndWaitForCapture";
    case TutorialStepKind::WaitForCapture:
      return "WaitForCapture";
    case TutorialStepKind::SpawnEnemyAndWaitSelection:
      return "SpawnEnemyAndWaitSelection";
  }
  return "?";
}

// The first match wins if two clips share a name, and null means none has it. The pointer aims
// into `clips`, so changing that vector can leave it dangling.
const TutorialClipData* TutorialData::FindClip(const std::string& name) const {
  for (const TutorialClipData& c : clips)
    if (c.Name == name) return &c;
  return nullptr;
}

}  // namespace tavlo
