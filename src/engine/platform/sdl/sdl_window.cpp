/*
 * Runs the desktop window: Open finds a usable display and creates the window and its renderer,
 * then Run loops over events, a scene step and a wait. The step reaches the presenter through an
 * OnDraw listener, and a changed frame goes through Present into the texture and onto the window.
 * HandleEvent keeps fingers_, held_ and mouseDown_ in step with the pointer events it queues, so
 * that losing focus can cancel the presses still held. Positions are given to the scene in
 * renderer pixels, while SDL reports the mouse in window points.
 */
#include "engine/platform/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "engine/gfx/png.h"

namespace tavlo::platform {

namespace {

// The OpenGL driver's own name for itself, when the renderer draws through OpenGL.
std::string OpenGlRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  // A prefix test, so "opengles2" counts as well as "opengl". Other backends have no OpenGL
  // context to ask.
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
      std::string(info.name).rfind("opengl", 0) != 0)
    return "";
  using GetString = const unsigned char* (*)(unsigned int);
  // Looked up at run time, so the program need not link against an OpenGL library.
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

bool IsSoftwareOpenGl(const std::string& glRenderer) {
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (glRenderer.find(soft) != std::string::npos) return true;
  return false;
}

// SDL's software renderer, drawing straight into the window: without the hint SDL would
// back the window's surface with an OpenGL texture, loading the OpenGL driver after all.
SDL_Renderer* SoftwareRenderer(SDL_Window* window) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// The accelerated renderer unless asked otherwise or it would be a software OpenGL (a
// virtual display, a machine without a GPU driver): there SDL's software renderer shows
// the frame for a fraction of the processor time and memory.
SDL_Renderer* CreateRenderer(SDL_Window* window, RendererChoice choice, std::string& note) {
#if defined(__linux__)
  // Without a GPU device node no driver can accelerate; asking OpenGL first would load a
  // software one (tens of megabytes) only to put it aside.
  std::error_code ec;
  // The error_code overload does not throw; a lookup that fails counts as no device.
  if (choice == RendererChoice::Auto && !std::filesystem::exists("/dev/dri", ec)) {
    note = "software renderer (no GPU device)";
    return SoftwareRenderer(window);
  }
#endif
  if (choice != RendererChoice::Software) {
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) {
      SDL_RendererInfo info{};
      SDL_GetRendererInfo(r, &info);
      const std::string gl = OpenGlRenderer(r);
      // Only Auto turns down a software OpenGL. An explicit request for acceleration keeps
      // whatever SDL created.
      if (choice == RendererChoice::Accelerated || !IsSoftwareOpenGl(gl)) {
        note = std::string("accelerated renderer (") + (info.name ? info.name : "?") +
               (gl.empty() ? "" : ", " + gl) + ")";
        return r;
      }
      // The renderer goes first, since its context belongs to the driver that is released next.
      SDL_DestroyRenderer(r);
      SDL_GL_UnloadLibrary();
      note = "software renderer (the OpenGL driver is " + gl + ", a software one)";
    } else if (choice == RendererChoice::Accelerated) {
      // An explicit request fails here and does not fall back; the null makes Open report the
      // error.
      note = std::string("no accelerated renderer: ") + SDL_GetError();
      return nullptr;
    } else {
      note = "software renderer (no accelerated one)";
    }
  } else {
    note = "software renderer (asked for)";
  }
  return SoftwareRenderer(window);
}

}  // namespace

Result<std::unique_ptr<SdlWindow>> SdlWindow::Open(Scene& scene, const WindowOptions& options) {
  // Touches arrive as touches only, and mouse clicks as mouse only: no doubled presses.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return Result<std::unique_ptr<SdlWindow>>::Error(
        std::string("no display to open a window on (") + SDL_GetError() + ")");
  // Without a display SDL falls back to drivers that draw nowhere; a window nobody can see
  // would run forever, so those are used only when asked for by name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // A driver named in the environment is accepted even if it shows nothing: SDL_VIDEODRIVER=dummy
  // opens a window on "dummy", which would otherwise be refused.
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") &&
      !(asked && driver == asked)) {
    // There is no SdlWindow yet whose destructor would undo the initialisation, so it is undone by
    // hand. The returns further down leave that to the destructor.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return Result<std::unique_ptr<SdlWindow>>::Error("no display to open a window on (only SDL's " +
                                                     driver + " driver is available)");
  }
  std::unique_ptr<SdlWindow> w(new SdlWindow(scene, options));
  int width = std::max(options.width, 90), height = std::max(options.height, 160);
  // Keep the window's shape but fit it on a smaller display.
  SDL_Rect usable;
  // With 900 usable points, a 720 x 1280 window gets k = 860 / 1280 = 0.671875 and becomes 483 x
  // 860. The lower limits of 90 and 160 win over the shape on a very small display.
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && height > usable.h - 40) {
    const double k = static_cast<double>(usable.h - 40) / height;
    width = std::max(90, static_cast<int>(width * k));
    height = std::max(160, static_cast<int>(height * k));
  }
  w->window_ =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                       height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  // The message is built before w is destroyed, so SDL's reason is read before the clean-up calls
  // could change it.
  if (!w->window_)
    return Result<std::unique_ptr<SdlWindow>>::Error(std::string("could not open a window: ") +
                                                     SDL_GetError());
  w->renderer_ = CreateRenderer(w->window_, options.renderer, w->rendererNote_);
  if (!w->renderer_)
    return Result<std::unique_ptr<SdlWindow>>::Error(
        std::string("could not draw into the window: ") + SDL_GetError());
  // On a high-DPI display the output has more pixels than the window has points, so the screen
  // size can be read only once the renderer exists.
  w->UpdateScreenSize();
  return w;
}

// The scene receives pointers to members of this object. They stay valid because the window lives
// on the heap and cannot be copied; the destructor withdraws them.
SdlWindow::SdlWindow(Scene& scene, const WindowOptions& options)
    : scene_(scene), options_(options), presenter_(scene) {
  scene_.SetService<DeviceServices>(&device_);
  scene_.SetService<AppLifecycle>(&lifecycle_);
  scene_.SetService<BackKey>(&backKey_);
}

SdlWindow::~SdlWindow() {
  // Each service is cleared only if it is still this window's, so one registered later by someone
  // else survives.
  if (scene_.Service<DeviceServices>() == &device_) scene_.SetService<DeviceServices>(nullptr);
  if (scene_.Service<AppLifecycle>() == &lifecycle_) scene_.SetService<AppLifecycle>(nullptr);
  if (scene_.Service<BackKey>() == &backKey_) scene_.SetService<BackKey>(nullptr);
  // Released in reverse order of creation: the texture belongs to the renderer, and the renderer
  // to the window.
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // Shuts SDL down only when no subsystem is left, so an audio device that is still open keeps
  // working.
  if (SDL_WasInit(0) == 0) SDL_Quit();
}

// Scales window points to screen pixels: in a window 720 points wide showing 1440 pixels, x = 100
// becomes 200. The divisor is at least 1, so a window of zero size cannot divide by zero. The
// const_cast is there because screen() has no const form; the screen is only read.
Vec2 SdlWindow::MouseToPixels(int x, int y) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  const ui::Screen& s = const_cast<FramePresenter&>(presenter_).screen();
  return {
      static_cast<float>(x) * static_cast<float>(s.width) / static_cast<float>(std::max(ww, 1)),
      static_cast<float>(y) * static_cast<float>(s.height) / static_cast<float>(std::max(wh, 1))};
}

void SdlWindow::UpdateScreenSize() {
  int w = 0, h = 0;
  // If the size cannot be read or is empty, the last good one stays, so the presenter is not given
  // an empty screen.
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
  ui::Screen& s = presenter_.screen();
  // Run calls this on every pass, so the presenter is invalidated only on a real change; otherwise
  // each frame would be drawn in full.
  if (s.width != w || s.height != h) {
    s = {w, h};
    presenter_.Invalidate();
  }
}

// Sends a Cancel for each held pointer at its last position, the mouse (id 0) included, then
// forgets them. A finger that is still down has no entry afterwards, so its later motion and
// release are ignored until it touches again; clearing mouseDown_ does the same for the mouse.
void SdlWindow::CancelAllPointers() {
  for (const auto& [id, pos] : held_) scene_.QueuePointer({PointerEvent::Type::Cancel, pos, id});
  held_.clear();
  fingers_.clear();
  mouseDown_ = false;
}

// Translates one SDL event into window state or queued pointer events. The mouse is pointer 0 and
// fingers count from 1, so the two cannot collide in held_.
void SdlWindow::HandleEvent(const SDL_Event& e) {
  const ui::Screen& s = presenter_.screen();
  switch (e.type) {
    case SDL_QUIT:
      running_ = false;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_RESIZED)
        UpdateScreenSize();
      // The window's contents may be lost though the scene is unchanged; without this, Draw would
      // find the same list and nothing would be shown again.
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED) presenter_.Invalidate();
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) CancelAllPointers();
      // Out of sight, the player cannot play: the match pauses and the profile is saved.
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
        lifecycle_.Suspend();
      if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
        lifecycle_.Resume();
      break;
    case SDL_KEYUP:
      // Acts on release because a held key repeats its key-down events, while letting go comes
      // once.
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
        backKey_.Release(scene_.time());
      break;
    case SDL_MOUSEBUTTONDOWN:
      // Checking mouseDown_ keeps Down and Up paired: a second Down without a release between them
      // is dropped.
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID &&
          !mouseDown_) {
        mouseDown_ = true;
        const Vec2 p = MouseToPixels(e.button.x, e.button.y);
        held_[0] = p;
        scene_.QueuePointer({PointerEvent::Type::Down, p, 0});
      }
      break;
    case SDL_MOUSEMOTION:
      if (mouseDown_ && e.motion.which != SDL_TOUCH_MOUSEID) {
        const Vec2 p = MouseToPixels(e.motion.x, e.motion.y);
        held_[0] = p;
        scene_.QueuePointer({PointerEvent::Type::Move, p, 0});
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && mouseDown_ && e.button.which != SDL_TOUCH_MOUSEID) {
        mouseDown_ = false;
        held_.erase(0);
        scene_.QueuePointer({PointerEvent::Type::Up, MouseToPixels(e.button.x, e.button.y), 0});
      }
      break;
    case SDL_FINGERDOWN: {
      // With multi-touch off, a second finger gets no entry in fingers_, so its motion and release
      // are dropped by the lookup below as well.
      if (!device_.multiTouch() && !fingers_.empty()) break;
      int id = 1;
      // Finds the lowest free pointer id. With ids 1 and 3 in use, the first pass finds 1 taken
      // and moves on to 2; the second finds it free and breaks before the increment, leaving id at
      // 2.
      for (bool taken = true; taken; ++id) {
        taken = false;
        for (const auto& [finger, pid] : fingers_) taken = taken || pid == id;
        if (!taken) break;
      }
      fingers_[static_cast<long long>(e.tfinger.fingerId)] = id;
      // SDL gives finger positions as fractions of the window, so they scale by the screen
      // directly: 0.5 of 1440 pixels is 720.
      const Vec2 p{e.tfinger.x * static_cast<float>(s.width),
                   e.tfinger.y * static_cast<float>(s.height)};
      held_[id] = p;
      scene_.QueuePointer({PointerEvent::Type::Down, p, id});
      break;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      auto it = fingers_.find(static_cast<long long>(e.tfinger.fingerId));
      if (it == fingers_.end()) break;
      // Copied out because the release erases the entry it points to before the id is used again.
      const int id = it->second;
      const Vec2 p{e.tfinger.x * static_cast<float>(s.width),
                   e.tfinger.y * static_cast<float>(s.height)};
      if (e.type == SDL_FINGERUP) {
        fingers_.erase(it);
        held_.erase(id);
        scene_.QueuePointer({PointerEvent::Type::Up, p, id});
      } else {
        held_[id] = p;
        scene_.QueuePointer({PointerEvent::Type::Move, p, id});
      }
      break;
    }
    default:
      break;
  }
}

void SdlWindow::Present() {
  const gfx::ImageRGBA& f = presenter_.frame();
  if (f.width <= 0 || f.height <= 0) return;
  // A texture has a fixed size, so a frame of another size needs a new one.
  const bool fresh = !texture_ || textureW_ != f.width || textureH_ != f.height;
  if (fresh) {
    if (texture_) SDL_DestroyTexture(texture_);
    // Bytes R, G, B, A in memory, as the frame holds them.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                 f.width, f.height);
    if (!texture_) {
      std::fprintf(stderr, "tavlo: could not make the window's texture: %s\n", SDL_GetError());
      running_ = false;
      return;
    }
    textureW_ = f.width;
    textureH_ = f.height;
  }
  // Only the rows the frame changed go to the texture (all of them after a full draw, a
  // resize or an expose).
  const gfx::PixelRegion& changed = presenter_.changed();
  // y1 is clamped from y0 upwards, so an empty or reversed region gives zero rows and never a
  // negative count.
  const int y0 = std::clamp(changed.y0, 0, f.height), y1 = std::clamp(changed.y1, y0, f.height);
  // A new texture holds no earlier frame, so it needs every row whatever region the presenter
  // reports.
  if (fresh || y1 - y0 == f.height) {
    SDL_UpdateTexture(texture_, nullptr, f.rgba.data(), f.width * 4);
  } else if (y1 > y0) {
    const SDL_Rect rows{0, y0, f.width, y1 - y0};
    // The source pointer skips the rows above: for rows 100 to 140 of a frame 720 wide it starts
    // at byte 100 * 720 * 4 = 288000, and 40 rows are copied.
    SDL_UpdateTexture(texture_, &rows,
                      f.rgba.data() + static_cast<size_t>(y0) * static_cast<size_t>(f.width) * 4,
                      f.width * 4);
  }
  // The whole texture is copied even after a partial upload, because SDL does not keep the back
  // buffer's contents from one present to the next.
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  if (!firstPresent_) {
    firstPresent_ = std::chrono::steady_clock::now();
#if defined(CLOCK_THREAD_CPUTIME_ID)
    timespec t{};
    // If the clock cannot be read, firstPresentCpu_ keeps its -1.
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0)
      firstPresentCpu_ = static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
#endif
  }
}

int SdlWindow::Run() {
  // Called from within the scene's step. When Draw reports no change, the upload and the present
  // are both skipped and the window keeps its picture.
  const ListenerId draw = scene_.OnDraw.Add([this] {
    if (presenter_.Draw()) Present();
  });
  double elapsed = 0.0;
  // Discards the time since the window was constructed, so that loading in between does not count
  // towards the first frame.
  clock_.Tick();
  int code = 0;
  while (running_ && !device_.quitRequested()) {
    // The queue is emptied before the step, so this frame's input is already waiting when the
    // scene runs.
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    UpdateScreenSize();
    const double dt = clock_.Tick();
    scene_.Step(dt);
    // Adds up capped frame times, so a stall of 3 seconds counts as 0.25 towards quitAfterSeconds.
    elapsed += dt;
    if (options_.quitAfterSeconds > 0.0 && elapsed >= options_.quitAfterSeconds) {
      if (!options_.screenshotPath.empty()) {
        // Taken after the step, so the picture includes this pass's drawing. A failed write is the
        // one case that makes the exit code 1.
        if (Status st = gfx::WritePng(options_.screenshotPath, presenter_.frame()); !st.ok()) {
          std::fprintf(stderr, "tavlo: %s\n", st.message().c_str());
          code = 1;
        }
      }
      break;
    }
    // Counts from this pass's Tick, so the time spent stepping and drawing is part of the frame:
    // at 30 a second, 10 ms of work leaves about 23 ms. The rate cannot be zero, as its setter
    // replaces such values with 30.
    clock_.WaitUntilNext(1.0 / device_.targetFrameRate());
  }
  // The listener captures this window and must not stay in the scene after it.
  scene_.OnDraw.Remove(draw);
  return code;
}

}  // namespace tavlo::platform
