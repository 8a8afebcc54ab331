#pragma once
// Small keepers of draw order, checked every frame: a node kept first among its siblings
// (drawn behind them), one kept last (drawn in front), and a parent whose first child is
// kept hidden.
#include "engine/core/component.h"

namespace tavlo {

class ForceFirstSibling : public Component {
 protected:
  void Update() override;
};

class ForceLastSibling : public Component {
 protected:
  void Update() override;
};

class DisableFirstChild : public Component {
 protected:
  void Update() override;
};

// After every frame's updates the node's rotation is none, whatever its parents do.
class FixGlobalRotation : public Component {
 protected:
  void LateUpdate() override;
};

}  // namespace tavlo
