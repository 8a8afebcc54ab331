/*
 * Measures frames with SDL's performance counter: Tick returns the time since the previous mark
 * and moves it, while WaitUntilNext sleeps off the rest of the frame from that same mark.
 */
#include "engine/platform/sdl/sdl_clock.h"

#include <SDL.h>

#include <algorithm>

namespace tavlo::platform {

SdlClock::SdlClock()
    : last_(SDL_GetPerformanceCounter()),
      frequency_(static_cast<double>(SDL_GetPerformanceFrequency())) {}

double SdlClock::Tick(double cap) {
  const uint64_t now = SDL_GetPerformanceCounter();
  const double dt = static_cast<double>(now - last_) / frequency_;
  // The mark moves to the real time, so whatever exceeds the cap is dropped and not carried into
  // the next frame.
  last_ = now;
  return std::clamp(dt, 0.0, cap);
}

void SdlClock::WaitUntilNext(double seconds) const {
  const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - last_) / frequency_;
  const double left = seconds - elapsed;
  // Rounds down to whole milliseconds: 22.8 ms left sleeps 22.
  if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
}

}  // namespace tavlo::platform
