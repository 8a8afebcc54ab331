#pragma once
// The application going out of sight (phone locked, tab or app switched, window
// minimised) and coming back. The game pauses and saves on suspend: a hidden page or a
// backgrounded app may be ended by the system without another word.
#include "engine/core/event.h"

namespace tavlo {

class AppLifecycle {
 public:
  Event<> OnSuspend;
  Event<> OnResume;

  bool suspended() const { return suspended_; }
  // Repeated calls in one state are ignored: a browser reports hiding more than once.
  void Suspend() {
    if (suspended_) return;
    suspended_ = true;
    OnSuspend.Invoke();
  }
  void Resume() {
    if (!suspended_) return;
    suspended_ = false;
    OnResume.Invoke();
  }

 private:
  bool suspended_ = false;
};

}  // namespace tavlo
