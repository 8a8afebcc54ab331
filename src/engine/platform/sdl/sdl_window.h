#pragma once
// The desktop window: a resizable, high-DPI SDL2 window (portrait 720 x 1280 by default)
// that shows the scene's frames through a streaming texture, turns mouse and touch into
// pointer events (focus loss cancels held presses), and runs the frame loop. Minimising
// or hiding the window suspends the application (AppLifecycle), restoring it resumes.
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/back_key.h"
#include "engine/core/result.h"
#include "engine/core/scene.h"
#include "engine/platform/app_lifecycle.h"
#include "engine/platform/frame_presenter.h"
#include "engine/platform/sdl/sdl_clock.h"
#include "engine/platform/sdl/sdl_device_services.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace tavlo::platform {

// How the window shows frames: through SDL's software renderer, or the accelerated one
// (OpenGL or the platform's own). Auto takes the accelerated one unless it would draw
// through a software OpenGL (no GPU driver), which costs far more than copying the frame
// in software.
enum class RendererChoice { Auto, Software, Accelerated };

struct WindowOptions {
  std::string title = "Tavlo";
  int width = 720;  // window size in screen points
  int height = 1280;
  double quitAfterSeconds = 0.0;  // > 0: close by itself (scripted runs, screenshots)
  std::string screenshotPath;     // when closing by itself, write the last frame here
  RendererChoice renderer = RendererChoice::Auto;
};

class SdlWindow {
 public:
  // Opens the window; fails with a readable message when there is no display.
  static Result<std::unique_ptr<SdlWindow>> Open(Scene& scene, const WindowOptions& options);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Input, one frame of the scene on the frame clock, draw, present; until the window is
  // closed or the game quits. Answers the process exit code.
  int Run();

  FramePresenter& presenter() { return presenter_; }
  // When the first frame reached the window, if one has, and the processor time this
  // thread had spent by then (in seconds; -1 where it cannot be told).
  std::optional<std::chrono::steady_clock::time_point> firstPresent() const {
    return firstPresent_;
  }
  double firstPresentThreadSeconds() const { return firstPresentCpu_; }
  // Which renderer shows the frames, and why (for the log).
  const std::string& rendererNote() const { return rendererNote_; }
  SdlDeviceServices& device() { return device_; }
  AppLifecycle& lifecycle() { return lifecycle_; }

 private:
  SdlWindow(Scene& scene, const WindowOptions& options);
  void HandleEvent(const SDL_Event& e);
  void UpdateScreenSize();
  void Present();
  Vec2 MouseToPixels(int x, int y) const;
  void CancelAllPointers();

  Scene& scene_;
  WindowOptions options_;
  FramePresenter presenter_;
  SdlDeviceServices device_;
  AppLifecycle lifecycle_;
  BackKey backKey_;  // Escape, or a device's back button
  SdlClock clock_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureW_ = 0, textureH_ = 0;
  std::string rendererNote_;
  std::optional<std::chrono::steady_clock::time_point> firstPresent_;
  double firstPresentCpu_ = -1.0;
  bool running_ = true;
  bool mouseDown_ = false;
  std::map<long long, int> fingers_;  // SDL finger id -> pointer id (1, 2, ...)
  std::map<int, Vec2> held_;          // pointer id -> last position
};

}  // namespace tavlo::platform
