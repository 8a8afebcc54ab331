#pragma once
// The browser backend of one scene: the frame on the canvas, pointer events, Web Audio,
// the settings store on localStorage, canvas text, the device's answers and the page's
// visibility; and the frame loop, driven by requestAnimationFrame, which passes each
// frame's time into Scene::Step.
//
// Each frame: the canvas size is read (OnResize when it changed), the scene steps (its
// draw fills a frame), the frame source is asked for the frame to show, which is shown,
// and the frame's CPU milliseconds are pushed onto window.__tavloFrameMs.
//
// By default the frame shown is frame(), kept at the canvas size. A renderer with a frame
// of its own sets a frame source instead, answering no image when nothing changed (the
// canvas keeps its picture) and the rows that changed otherwise (only they are copied to
// the canvas).
#include <functional>

#include "engine/core/back_key.h"
#include "engine/core/event.h"
#include "engine/core/scene.h"
#include "engine/gfx/image.h"
#include "engine/platform/app_lifecycle.h"
#include "engine/platform/web/web_audio.h"
#include "engine/platform/web/web_device_services.h"
#include "engine/platform/web/web_storage.h"
#include "engine/platform/web/web_text_engine.h"
#include "engine/store/text_backed_store.h"

namespace tavlo::web {

class WebPlatform {
 public:
  struct Options {
    // Most pixels a frame may have; past it the browser scales the canvas up. The software
    // renderer's time grows with the pixels: a busy match at 960 x 540 (about half a
    // megapixel, 1.25 pixels per CSS pixel on a 3x phone) stays near a millisecond and a
    // half a frame on a desktop core, which leaves a phone room inside its 30 Hz frame.
    int pixelBudget = 960 * 540;
    // A longer gap (a stall, the debugger) is stepped as this much, so pieces never jump.
    double maxFrameSeconds = 0.25;
  };

  WebPlatform(Scene& scene, Options options);
  explicit WebPlatform(Scene& scene) : WebPlatform(scene, Options{}) {}
  ~WebPlatform();
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  Scene& scene() { return scene_; }
  gfx::ImageRGBA& frame() { return frame_; }
  SettingsStore& store() { return store_; }
  text::TextEngine& text() { return text_; }
  WebDeviceServices& device() { return device_; }
  AppLifecycle& lifecycle() { return lifecycle_; }
  WebAudioOutput& audio() { return audio_; }

  // The canvas's new size in pixels, before the scene steps into it. The canvas is blank
  // after a resize: the next frame must be shown in full.
  Event<int, int> OnResize;
  int width() const { return width_; }
  int height() const { return height_; }

  // Once, right after the first frame is on screen: the place for start-up work that
  // need not delay the first picture (rendering the sound bank, warming caches).
  Event<> OnFirstFrameShown;

  struct ShownFrame {
    const gfx::ImageRGBA* image = nullptr;
    int firstRow = 0;
    int endRow = -1;  // past the last row that changed; -1: to the bottom
  };
  using FrameSource = std::function<ShownFrame()>;
  void SetFrameSource(FrameSource source) { source_ = std::move(source); }

  // Gives the scene its services (SettingsStore, DeviceServices, text::TextEngine,
  // AppLifecycle) and starts the frame loop; the browser calls it from then on.
  void Start();

  // Entry points of the JavaScript side.
  void Pointer(int type, float x, float y, int id);
  void Visibility(bool hidden);
  // The browser's back gesture.
  void Back();
  bool Tick(double nowMs);

 private:
  Scene& scene_;
  Options options_;
  gfx::ImageRGBA frame_;
  LocalStorage localStorage_;
  TextBackedStore store_{localStorage_};
  WebTextEngine text_;
  WebDeviceServices device_{scene_.log()};
  AppLifecycle lifecycle_;
  BackKey backKey_;
  WebAudioOutput audio_;
  FrameSource source_;
  int width_ = 0;
  int height_ = 0;
  double lastMs_ = -1.0;
  bool shownFirst_ = false;
  bool running_ = false;
};

}  // namespace tavlo::web
