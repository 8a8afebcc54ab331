#pragma once
// The frame clock: the only place that reads the wall clock. Everything else gets the
// frame time passed in.
#include <cstdint>

namespace tavlo::platform {

class SdlClock {
 public:
  SdlClock();
  // Seconds since the last call (the first call: since construction), at most `cap` so
  // that a stall (a dragged window, a debugger) does not leap the game forward.
  double Tick(double cap = 0.25);
  // Waits until `seconds` have passed since the last Tick.
  void WaitUntilNext(double seconds) const;

 private:
  uint64_t last_;
  double frequency_;
};

}  // namespace tavlo::platform
