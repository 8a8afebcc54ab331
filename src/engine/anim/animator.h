#pragma once
// Animator: runs an AnimatorController on its node. Each frame it advances the current
// state's time, takes at most one transition whose conditions hold (any-state
// transitions first, then the current state's, in the order they were added), and poses
// the node from the current state's clip.
//
// A trigger stays set until a transition that tests it is taken, which consumes it;
// setting it again before that changes nothing. Leaving a state calls its exit hooks
// exactly once; entering one calls its enter hooks. A machine that is destroyed while in
// a state does not leave it, so no exit hook runs then. Transitions switch at once (no
// cross-fade between the two clips).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/clip_binding.h"
#include "engine/core/component.h"

namespace tavlo {

class Animator : public Component {
 public:
  std::shared_ptr<const AnimatorController> controller;
  bool useUnscaledTime = false;

  // Unknown parameter names (or a bool set as a trigger) are warnings naming the node.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // Moves to `state` at once, with the exit and enter hooks; false if there is none.
  bool Play(std::string_view state);

  const std::string& CurrentStateName() const;
  bool IsInState(std::string_view state) const { return CurrentStateName() == state; }
  // Elapsed time in the state divided by its clip's length (1 at once without a clip).
  float NormalizedTime() const;
  float StateTime() const { return stateTime_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  bool EnsureReady();
  int Param(std::string_view name, ParameterKind kind, const char* what) const;
  bool ConditionsHold(const AnimatorTransition& t) const;
  bool TryTransitions();
  void Enter(int state);
  void Leave();

  const AnimatorController* ready_ = nullptr;  // the controller the values belong to
  bool invalid_ = false;
  std::vector<bool> values_;
  int state_ = -1;
  float stateTime_ = 0.0f;
  ClipBinding binding_;
};

}  // namespace tavlo
