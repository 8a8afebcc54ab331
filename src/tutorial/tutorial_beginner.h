#pragma once
// TutorialBeginner: the scripted beginner tutorial, part of the tutorial level's scene
// content. Once play runs it plays its steps in order; when the last ends, or the player
// skips, it marks the tutorial completed in the profile and wins the match, once.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace tavlo {

class Node;
class TutorialStepBase;

class TutorialBeginner : public Component {
 public:
  // Set in the editor.
  std::vector<Handle<TutorialStepBase>> _dialogs;
  // The tutorial's own interface layer and the tag of the canvas it is drawn on.
  Handle<Node> _uiLayer;
  std::string _uiCanvasTag = "MainCanvas";
  Handle<Node> _skipButton;

  int TutorialIndex() const { return _tutorialIndex; }
  bool Started() const { return _started; }
  bool Completed() const { return _completed; }

  void StartTutorial();
  Routine PlayAllSteps();
  // Bound to the skip control.
  void SkipTutorial();
  // Asks for the completion: it happens once, on the first frame in which play runs
  // (never while the match is paused or its round is over).
  void TutorialCompleted();

 protected:
  void Enabled() override;
  void Update() override;

 private:
  Routine WaitForPlay();
  void Complete();

  int _tutorialIndex = 0;
  bool _enabledOnce = false;
  bool _started = false;
  bool _completionAsked = false;
  bool _completed = false;
};

}  // namespace tavlo
