#pragma once
// Access options of the match screen, read from the settings store when the match starts
// (view_settings): the buttons mirrored for a left hand, and larger touch targets.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/node.h"

namespace tavlo {

class MatchAccess : public Component {
 public:
  // Buttons that change sides for a left hand (their x is mirrored about the centre).
  std::vector<Handle<Node>> mirrored;
  // Buttons that grow for larger touch targets (their rectangle takes the taps).
  std::vector<Handle<Node>> targets;
  float largeScale = 1.3f;

  bool LeftHanded() const { return _leftHanded; }
  bool LargeTargets() const { return _large; }

 protected:
  void Start() override;

 private:
  bool _leftHanded = false;
  bool _large = false;
};

}  // namespace tavlo
