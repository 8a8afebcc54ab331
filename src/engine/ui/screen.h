#pragma once
// The size of the screen in pixels, as a scene service set by the platform backend every
// frame (the window was resized, the phone turned). Canvases scale to it.
namespace tavlo::ui {

struct Screen {
  int width = 720;
  int height = 1280;
};

}  // namespace tavlo::ui
