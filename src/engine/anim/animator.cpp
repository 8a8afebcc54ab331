/*
 * Runs a shared state machine on one node. Setters only store parameter values; Update advances
 * the state's time, poses the node, fires clip events and then tries transitions. Transitions and
 * Play both change state through Leave followed by Enter. Hooks and events run in the middle of
 * these steps and may change the state or destroy the animator, so the code checks again after
 * them before it goes on.
 */
#include "engine/anim/animator.h"

#include <cmath>

#include "engine/core/frame_time.h"
#include "engine/core/node.h"

namespace tavlo {

// Prepares values_ once per controller, using its address as the key. Swapping the controller
// drops the current state without its exit hooks and restores default values. A controller that
// fails validation is remembered in invalid_, so the error is logged once and not every frame.
// Parameters added to the same controller after this point get no slot in values_, so it must be
// complete before its first use.
bool Animator::EnsureReady() {
  if (!controller) return false;
  if (ready_ == controller.get()) return !invalid_;
  ready_ = controller.get();
  state_ = -1;
  binding_.Reset();
  values_.clear();
  if (Status s = controller->Validate(); !s) {
    invalid_ = true;
    log().Error(s.message() + " (animator on '" + node().name + "' does nothing)");
    return false;
  }
  invalid_ = false;
  for (const AnimatorParameter& p : controller->parameters()) values_.push_back(p.defaultValue);
  return true;
}

// The index also fits values_, which EnsureReady fills in parameter order; callers must therefore
// call that first.
int Animator::Param(std::string_view name, ParameterKind kind, const char* what) const {
  const int i = controller ? controller->ParameterIndex(name) : -1;
  if (i < 0) {
    log().Warning(std::string("animator on '") + node().name + "': no parameter '" +
                  std::string(name) + "' to " + what);
    return -1;
  }
  if (controller->parameters()[static_cast<size_t>(i)].kind != kind) {
    log().Warning(std::string("animator on '") + node().name + "': parameter '" +
                  std::string(name) + "' is not a " +
                  (kind == ParameterKind::Bool ? "bool" : "trigger"));
    return -1;
  }
  return i;
}

void Animator::SetTrigger(std::string_view name) {
  if (!EnsureReady()) return;
  if (int i = Param(name, ParameterKind::Trigger, "set"); i >= 0)
    values_[static_cast<size_t>(i)] = true;
}

void Animator::ResetTrigger(std::string_view name) {
  if (!EnsureReady()) return;
  if (int i = Param(name, ParameterKind::Trigger, "reset"); i >= 0)
    values_[static_cast<size_t>(i)] = false;
}

// A const query cannot prepare the animator, so before the first preparation, or after a
// controller swap, it answers false.
bool Animator::IsTriggerSet(std::string_view name) const {
  if (!controller || ready_ != controller.get() || invalid_) return false;
  const int i = controller->ParameterIndex(name);
  return i >= 0 &&
         controller->parameters()[static_cast<size_t>(i)].kind == ParameterKind::Trigger &&
         values_[static_cast<size_t>(i)];
}

void Animator::SetBool(std::string_view name, bool value) {
  if (!EnsureReady()) return;
  if (int i = Param(name, ParameterKind::Bool, "set"); i >= 0)
    values_[static_cast<size_t>(i)] = value;
}

bool Animator::GetBool(std::string_view name) const {
  if (!controller) return false;
  const int i = controller->ParameterIndex(name);
  if (i < 0) return false;
  // values_ may still be empty or belong to the previous controller here, so the declared default
  // is the answer.
  if (ready_ != controller.get() || invalid_)
    return controller->parameters()[static_cast<size_t>(i)].defaultValue;
  return values_[static_cast<size_t>(i)];
}

bool Animator::HasParameter(std::string_view name) const {
  return controller && controller->ParameterIndex(name) >= 0;
}

const std::string& Animator::CurrentStateName() const {
  static const std::string kNone;
  if (state_ < 0 || !controller || ready_ != controller.get()) return kNone;
  return controller->states()[static_cast<size_t>(state_)].name;
}

// Not capped: 3 s into a 2 s clip gives 1.5. Without a clip the result is 1, so exit times up to 1
// are met at once.
float Animator::NormalizedTime() const {
  const AnimationClip* clip = binding_.clip();
  if (!clip || clip->length() <= 0.0f) return 1.0f;
  return stateTime_ / clip->length();
}

bool Animator::Play(std::string_view state) {
  if (!EnsureReady()) return false;
  const int i = controller->StateIndex(state);
  if (i < 0) {
    log().Warning("animator on '" + node().name + "': no state '" + std::string(state) + "'");
    return false;
  }
  // Playing the current state also leaves and enters it, which restarts its clip and runs its
  // hooks.
  Leave();
  // An exit hook may have destroyed the animator; true still tells the caller that the state
  // exists.
  if (!IsAlive()) return true;
  Enter(i);
  return true;
}

void Animator::Start() {
  if (!controller) {
    log().Warning("animator on '" + node().name + "' has no controller; it does nothing");
    return;
  }
  // A Play call made before Start has already chosen a state, which the default must not replace.
  if (EnsureReady() && state_ < 0) Enter(controller->DefaultStateIndex());
}

// The index needs no check because Validate refuses conditions on unknown parameters. An empty
// list holds, which leaves the decision to the exit time.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    const int i = controller->ParameterIndex(c.parameter);
    const AnimatorParameter& p = controller->parameters()[static_cast<size_t>(i)];
    const bool v = values_[static_cast<size_t>(i)];
    if (p.kind == ParameterKind::Trigger ? !v : v != c.value) return false;
  }
  return true;
}

bool Animator::TryTransitions() {
  const auto& transitions = controller->transitions();
  const std::string& current = controller->states()[static_cast<size_t>(state_)].name;
  // Pass 0 looks only at any-state transitions and pass 1 only at those from the current state, so
  // an any-state one wins even if it was added later.
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimatorTransition& t : transitions) {
      const bool anyState = t.from.empty();
      if (anyState != (pass == 0)) continue;
      if (!anyState && t.from != current) continue;
      if (anyState && !t.canTransitionToSelf && t.to == current) continue;
      if (t.exitTime && NormalizedTime() < *t.exitTime) continue;
      if (!ConditionsHold(t)) continue;
      // Triggers are consumed before any hook runs, so a trigger that a hook sets again survives
      // for a later transition.
      for (const AnimatorCondition& c : t.conditions) {
        const auto i = static_cast<size_t>(controller->ParameterIndex(c.parameter));
        if (controller->parameters()[i].kind == ParameterKind::Trigger) values_[i] = false;
      }
      const int to = controller->StateIndex(t.to);
      Leave();
      // An exit hook may destroy this animator's node (a piece that dies after its
      // animation); the machine then stops here.
      if (!IsActiveAndEnabled()) return true;
      Enter(to);
      return true;
    }
  }
  return false;
}

void Animator::Leave() {
  if (state_ < 0) return;
  const AnimatorState& s = controller->states()[static_cast<size_t>(state_)];
  state_ = -1;  // before the hooks, so a hook that re-enters cannot call them twice
  for (const StateHook& hook : s.onExit) {
    hook(*this);
    if (!IsAlive()) return;
  }
}

void Animator::Enter(int state) {
  state_ = state;
  stateTime_ = 0.0f;
  const AnimatorState& s = controller->states()[static_cast<size_t>(state)];
  if (s.clip) {
    binding_.Bind(s.clip, node(), log());
    // Posed at once, so the node does not keep the previous state's pose until the next Update.
    binding_.Sample(0.0f);
    binding_.FireEvents(0.0f, 0.0f, true);
  } else {
    binding_.Reset();
  }
  for (const StateHook& hook : s.onEnter) {
    hook(*this);
    // A hook that moved the machine elsewhere has already run the other state's enter hooks, so
    // the remaining ones of this state are skipped.
    if (!IsAlive() || state_ != state) return;
  }
}

void Animator::Update() {
  if (!EnsureReady()) return;
  // Covers a controller assigned or swapped after Start, when no state has been entered yet.
  if (state_ < 0) Enter(controller->DefaultStateIndex());
  if (state_ < 0 || !IsActiveAndEnabled()) return;
  const AnimatorState& s = controller->states()[static_cast<size_t>(state_)];
  // A speed of 0 freezes the state's time, so its exit times are not approached either.
  const float dt = (useUnscaledTime ? time().unscaledDeltaTime : time().deltaTime) * s.speed;
  const float from = stateTime_;
  if (const AnimationClip* clip = binding_.clip()) {
    // The state's own time runs on past the clip's end so exit times above 1 work;
    // the pose holds the last frame (or wraps for a looping clip).
    stateTime_ += dt;
    const float length = clip->length();
    // With a 2 s clip and a state time of 2.5 s, a looping clip is posed at 0.5 s and any other at
    // 2 s. Validate guarantees a length above 0, which fmod needs.
    const float pose =
        clip->loop() ? std::fmod(stateTime_, length) : (stateTime_ < length ? stateTime_ : length);
    binding_.Sample(pose);
    if (!clip->loop()) {
      binding_.FireEvents(from, stateTime_ < length ? stateTime_ : length, false);
    } else {
      const float a = std::fmod(from, length);
      // A pose behind the old one means the loop wrapped: from 1.9 to 2.2 s in a 2 s clip, a is
      // 1.9 and pose 0.2, so events are fired for 1.9 to 2 and then for 0 to 0.2.
      if (pose >= a) {
        binding_.FireEvents(a, pose, false);
      } else {
        binding_.FireEvents(a, length, false);
        binding_.FireEvents(0.0f, pose, true);
      }
    }
    // An event may have switched the node off or left the machine without a state, and
    // TryTransitions uses state_ as an index.
    if (!IsActiveAndEnabled() || state_ < 0) return;
  } else {
    stateTime_ += dt;
  }
  TryTransitions();
}

}  // namespace tavlo
