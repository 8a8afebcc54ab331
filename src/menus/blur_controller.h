#pragma once
// BlurController: the backdrop of popups: a blurred picture of the screen, made once per
// opening, or the cheap dark overlay while optimised performance is on. Several popups
// (and the match's cards) may use it at once: it stays up until the last user lets go.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace tavlo {

class Node;

inline constexpr const char* kOptimModeKey = "optimizedMode";

class BlurController : public Component {
 public:
  Handle<Node> _blur;       // the blurred copy of the screen (a BlurBackdrop)
  Handle<Node> _optimMode;  // shown instead in optimised mode

  void Activate();
  void Deactivate();
  // Drops every user at once (a scene that hides all its popups).
  void DeactivateAll();
  bool IsActive() const { return _users > 0; }
  int Users() const { return _users; }

 protected:
  void Created() override;

 private:
  void Hide();
  int _users = 0;
};

}  // namespace tavlo
