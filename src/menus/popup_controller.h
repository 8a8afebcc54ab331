#pragma once
// PopupController: a popup that opens over a blur with its entry clip and closes with
// its exit clip. While open its tree receives every tap (a full-screen catcher under its
// panel), so nothing beneath it can be pressed, and the back key closes it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace tavlo {

class Animation;
class BlurController;

class PopupController : public Component {
 public:
  Handle<Animation> animation;  // may be none: the popup then opens and closes at once
  std::string animIn = "PopupIn";
  std::string animOut = "PopupOut";
  Handle<BlurController> blur;  // none: looked up on the node tagged "blurRoot"
  bool _noBlur = false;
  // The back key closes this popup while it is the newest one open.
  bool closeOnBackKey = true;

  void Open();
  void Close();
  void CloseImmediate();
  bool IsOpen() const { return isOpen; }
  bool IsTransitioning() const { return isTransitioning; }

  // The newest open popup of the scene, or none.
  static PopupController* TopOpen(const Scene& scene);

 protected:
  void Enabled() override;
  void Update() override;

 private:
  Routine CloseRoutine();
  void ShowOpened();
  void TakeBlur();
  void ReleaseBlur();

  bool isTransitioning = false;
  bool isOpen = false;
  bool _firstEnabled = true;
  bool _holdsBlur = false;
  bool _reopen = false;  // opened again while its close still animates
  int64_t _openedAt = 0;
};

}  // namespace tavlo
