#pragma once
// SuspendHandler: what the game does when the application goes out of sight (phone
// locked, tab switched, window minimised) and comes back. On suspend it pauses a match
// in play (its logic clock stops, as for any pause) and saves the profile, since a hidden
// page or a backgrounded app may be ended without another word; on resume it lifts the
// pause it made, and only that one: a match that was already paused (a round over, the
// help cards open) stays as it was. It lives across scene loads, next to the profile
// service, and follows whichever AppLifecycle the platform gives the scene.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace tavlo {

class AppLifecycle;
class FlowController;

class SuspendHandler : public Component {
 protected:
  void Start() override;
  void Update() override;

 private:
  void Attach();
  void PauseMatchInPlay();
  void OnSuspend();
  void OnResume();

  AppLifecycle* lifecycle_ = nullptr;   // the one listened to; the platform owns it
  Handle<FlowController> pausedMatch_;  // the match this handler paused, if any
};

}  // namespace tavlo
