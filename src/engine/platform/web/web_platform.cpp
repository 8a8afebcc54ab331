/*
 * Connects the page to one scene. The exported C functions turn the context pointer handed to
 * tavlo_web_init back into the WebPlatform, while requestAnimationFrame drives Tick. Start
 * publishes the platform's members as scene services and begins the loop; the destructor withdraws
 * them. Visibility and Tick share lastMs_, where a negative value means that no previous frame
 * time is known.
 */
#include "engine/platform/web/web_platform.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "engine/platform/web/web_canvas.h"
#include "engine/platform/web/web_js.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE void tavlo_web_pointer(void* ctx, int type, float x, float y, int id) {
  static_cast<tavlo::web::WebPlatform*>(ctx)->Pointer(type, x, y, id);
}

EMSCRIPTEN_KEEPALIVE void tavlo_web_visibility(void* ctx, int hidden) {
  static_cast<tavlo::web::WebPlatform*>(ctx)->Visibility(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE void tavlo_web_back(void* ctx) {
  static_cast<tavlo::web::WebPlatform*>(ctx)->Back();
}

EMSCRIPTEN_KEEPALIVE float* tavlo_web_audio_fill(void* ctx, int frames) {
  return static_cast<tavlo::web::WebPlatform*>(ctx)->audio().Fill(frames);
}

}  // extern "C"

namespace tavlo::web {
namespace {

EM_BOOL OnAnimationFrame(double nowMs, void* ctx) {
  return static_cast<WebPlatform*>(ctx)->Tick(nowMs) ? EM_TRUE : EM_FALSE;
}

}  // namespace

WebPlatform::WebPlatform(Scene& scene, Options options) : scene_(scene), options_(options) {
  tavlo_web_init(this, options_.pixelBudget);
}

WebPlatform::~WebPlatform() {
  scene_.SetService<SettingsStore>(nullptr);
  scene_.SetService<DeviceServices>(nullptr);
  scene_.SetService<text::TextEngine>(nullptr);
  scene_.SetService<AppLifecycle>(nullptr);
  // Cleared only while it is still ours, so a BackKey that replaced it in the scene stays
  // registered.
  if (scene_.Service<BackKey>() == &backKey_) scene_.SetService<BackKey>(nullptr);
}

void WebPlatform::Back() {
  backKey_.Release(scene_.time());
}

void WebPlatform::Start() {
  scene_.SetService<SettingsStore>(&store_);
  scene_.SetService<DeviceServices>(&device_);
  scene_.SetService<text::TextEngine>(&text_);
  scene_.SetService<AppLifecycle>(&lifecycle_);
  scene_.SetService<BackKey>(&backKey_);
  if (tavlo_web_page_hidden()) lifecycle_.Suspend();
  // A repeated Start registers the services again but must not begin a second loop calling Tick.
  if (running_) return;
  running_ = true;
  emscripten_request_animation_frame_loop(&OnAnimationFrame, this);
}

void WebPlatform::Pointer(int type, float x, float y, int id) {
  if (type < 0 || type > 3) return;
  PointerEvent e;
  e.type = static_cast<PointerEvent::Type>(type);
  e.position = {x, y};
  e.pointerId = id;
  scene_.QueuePointer(e);
}

void WebPlatform::Visibility(bool hidden) {
  // Time does not pass for the game while the page is out of sight.
  lastMs_ = -1.0;
  if (hidden) {
    lifecycle_.Suspend();
  } else {
    lifecycle_.Resume();
  }
}

bool WebPlatform::Tick(double nowMs) {
  if (device_.quitRequested()) {
    running_ = false;
    return false;
  }
  // Answering true keeps the callbacks coming while suspended, so the loop needs no restart on
  // resume.
  if (lifecycle_.suspended()) return true;
  // With no previous time, a sixtieth of a second is assumed, so the time spent hidden is not
  // stepped.
  if (lastMs_ < 0.0) lastMs_ = nowMs - 1000.0 / 60.0;
  const double elapsed = nowMs - lastMs_;
  // The display may refresh faster than the game asks; a little slack keeps 30 Hz on a
  // 60 Hz display from dropping to 20 when a callback comes early.
  const int fps = device_.targetFrameRate();
  // At 30 frames a second the limit is 33.3 - 4 = 29.3 ms: a callback after 16.7 ms waits, one
  // after 33.3 ms runs. lastMs_ stays put on a wait, so the skipped time counts towards the next
  // step. A rate of 0 means no limit.
  if (fps > 0 && elapsed < 1000.0 / fps - 4.0) return true;
  lastMs_ = nowMs;

  const double started = tavlo_web_now();
  int width = 0, height = 0;
  WebCanvas::Size(width, height);
  if (width != width_ || height != height_) {
    width_ = width;
    height_ = height;
    // frame_ is given its size only when it is the frame shown, and before OnResize, so listeners
    // already see the new buffer.
    if (!source_) {
      frame_.width = width;
      frame_.height = height;
      frame_.rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u, 0);
    }
    OnResize.Invoke(width, height);
  }
  scene_.Step(std::clamp(elapsed / 1000.0, 0.0, options_.maxFrameSeconds));
  const double stepped = tavlo_web_now();
  const ShownFrame shown = source_ ? source_() : ShownFrame{&frame_};
  if (shown.image) WebCanvas::Present(*shown.image, shown.firstRow, shown.endRow);
  tavlo_web_publish_frame_ms(tavlo_web_now() - started, stepped - started);
  if (!shownFirst_) {
    shownFirst_ = true;
    OnFirstFrameShown.Invoke();
  }
  return true;
}

}  // namespace tavlo::web
