#include "engine/platform/sdl/sdl_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/sdl/sdl_device_services.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// The system libraries SDL loads for its video driver (and unloads again) keep a few
// allocations of their own; they are not ours to free, so the leak check skips them.
struct LeakCheckPause {
  LeakCheckPause() { __lsan_disable(); }
  ~LeakCheckPause() { __lsan_enable(); }
};
#else
struct LeakCheckPause {};
#endif

namespace tavlo::platform {
namespace {

TEST(SdlDeviceServices, OpensOnlyWebLinks) {
  struct Case {
    const char* url;
    bool ok;
  };
  const Case cases[] = {
      {"https://example.org/privacy", true},
      {"HTTP://example.org", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://a b", false},
      {"https://x\n--flag", false},
      {"", false},
      {"https:/", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsWebLink(c.url), c.ok) << c.url;
}

// Runs the real window loop on SDL's offscreen driver, with input events queued first.
TEST(SdlWindow, TurnsMouseAndFocusLossIntoPointerEventsAndDraws) {
  SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
  [[maybe_unused]] LeakCheckPause pause;
  Scene scene;
  std::vector<PointerEvent> seen;
  scene.OnPointer.Add([&](const PointerEvent& e) { seen.push_back(e); });
  WindowOptions options;
  options.width = 180;
  options.height = 320;
  options.quitAfterSeconds = 0.2;
  auto window = SdlWindow::Open(scene, options);
  ASSERT_TRUE(window.ok()) << window.error();
  auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 90;
  e.button.y = 100;
  push(e);
  e = {};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 95;
  e.motion.y = 120;
  push(e);
  e = {};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  push(e);
  e = {};
  e.type = SDL_MOUSEBUTTONUP;  // the release after the focus loss belongs to no press
  e.button.button = SDL_BUTTON_LEFT;
  push(e);
  EXPECT_EQ((*window)->Run(), 0);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].type, PointerEvent::Type::Down);
  EXPECT_EQ(seen[1].type, PointerEvent::Type::Move);
  EXPECT_EQ(seen[2].type, PointerEvent::Type::Cancel);
  const ui::Screen& s = (*window)->presenter().screen();
  EXPECT_FLOAT_EQ(seen[0].position.x, 90.0f * static_cast<float>(s.width) / 180.0f);
  EXPECT_FLOAT_EQ(seen[2].position.y, seen[1].position.y);
  EXPECT_GE((*window)->presenter().framesDrawn(), 1);
}

// Two fingers at once: each is its own pointer, from its press to its release.
// Closing the window ends the game without another word: it goes out of sight first, so
// whatever a suspend saves (the profile) is saved.
TEST(SdlWindow, ClosingTheWindowSuspendsTheGameOnce) {
  SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
  [[maybe_unused]] LeakCheckPause pause;
  Scene scene;
  WindowOptions options;
  options.width = 180;
  options.height = 320;
  auto window = SdlWindow::Open(scene, options);
  ASSERT_TRUE(window.ok()) << window.error();
  int suspends = 0;
  (*window)->lifecycle().OnSuspend.Add([&] { ++suspends; });
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  EXPECT_EQ((*window)->Run(), 0);
  EXPECT_EQ(suspends, 1);
  EXPECT_TRUE((*window)->lifecycle().suspended());
}

TEST(SdlWindow, FollowsSeveralFingersEachAsItsOwnPointer) {
  SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
  [[maybe_unused]] LeakCheckPause pause;
  Scene scene;
  std::vector<PointerEvent> seen;
  scene.OnPointer.Add([&](const PointerEvent& e) { seen.push_back(e); });
  WindowOptions options;
  options.width = 180;
  options.height = 320;
  options.quitAfterSeconds = 0.2;
  auto window = SdlWindow::Open(scene, options);
  ASSERT_TRUE(window.ok()) << window.error();
  auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  };
  finger(SDL_FINGERDOWN, 70, 0.5f, 0.8f);  // bottom half
  finger(SDL_FINGERDOWN, 90, 0.5f, 0.2f);  // top half
  finger(SDL_FINGERMOTION, 90, 0.5f, 0.3f);
  finger(SDL_FINGERMOTION, 55, 0.1f, 0.1f);  // a finger never seen going down
  finger(SDL_FINGERUP, 70, 0.5f, 0.7f);
  finger(SDL_FINGERUP, 90, 0.5f, 0.4f);
  EXPECT_EQ((*window)->Run(), 0);
  ASSERT_EQ(seen.size(), 5u);
  using T = PointerEvent::Type;
  EXPECT_EQ(seen[0].type, T::Down);
  EXPECT_EQ(seen[1].type, T::Down);
  EXPECT_NE(seen[0].pointerId, seen[1].pointerId);
  EXPECT_EQ(seen[2].type, T::Move);
  EXPECT_EQ(seen[2].pointerId, seen[1].pointerId);
  EXPECT_EQ(seen[3].type, T::Up);
  EXPECT_EQ(seen[3].pointerId, seen[0].pointerId);
  EXPECT_EQ(seen[4].type, T::Up);
  EXPECT_EQ(seen[4].pointerId, seen[1].pointerId);
  const ui::Screen& s = (*window)->presenter().screen();
  EXPECT_FLOAT_EQ(seen[0].position.y, 0.8f * static_cast<float>(s.height));
}

}  // namespace
}  // namespace tavlo::platform
