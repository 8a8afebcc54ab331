/*
 * Recomputes the width only when the screen's size differs from the last one fitted.
 */
#include "menus/fit_size_to_screen.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/screen.h"

namespace tavlo {

bool FitSizeToScreen::WidthFor(int w, int h, int fitHeight, float& width) {
  if (w <= 0 || h <= 0) return false;
  // A 1000 x 1500 screen with a fit height of 1280 gives 853.33, cut to 853.
  width = std::trunc(static_cast<float>(w) / static_cast<float>(h) * static_cast<float>(fitHeight));
  return true;
}

void FitSizeToScreen::Fit() {
  const ui::Screen* screen = scene().Service<ui::Screen>();
  const int w = screen ? screen->width : 720, h = screen ? screen->height : 1280;
  if (w == _w && h == _h) return;
  float width = 0.0f;
  if (!WidthFor(w, h, height, width)) return;
  // Remembered only after a width was found, so a screen without a size is tried again.
  _w = w;
  _h = h;
  node().rect.size.x = width;
}

}  // namespace tavlo
