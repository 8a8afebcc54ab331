#pragma once
// FitSizeToScreen: the node's width follows the screen's shape: (screen width / screen
// height) x `height`, cut to a whole number. A screen with no size (a minimised window,
// a canvas before its first layout) leaves the width as it was until it has one again.
#include "engine/core/component.h"

namespace tavlo {

class FitSizeToScreen : public Component {
 public:
  int height = 1280;

  // The width for a screen of `w` x `h` pixels; none for a screen with no size.
  static bool WidthFor(int w, int h, int height, float& width);

 protected:
  void Created() override { Fit(); }
  void LateUpdate() override { Fit(); }

 private:
  void Fit();
  int _w = -1, _h = -1;
};

}  // namespace tavlo
