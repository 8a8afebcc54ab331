#pragma once
// AnimatorController: the shared description of a state machine: its bool and trigger
// parameters, its states (each may play a clip), the transitions between them and the
// hooks called when a state is entered or left. Animator components run it per node.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/core/result.h"

namespace tavlo {

class Animator;

enum class ParameterKind { Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  ParameterKind kind = ParameterKind::Bool;
  bool defaultValue = false;
};

// A transition's condition: a trigger that is set, or a bool that equals `value`.
struct AnimatorCondition {
  std::string parameter;
  bool value = true;  // for bools; a trigger condition only asks that it is set
};

using StateHook = std::function<void(Animator&)>;

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // none: the state poses nothing
  float speed = 1.0f;
  std::vector<StateHook> onEnter;
  std::vector<StateHook> onExit;  // called once each time the machine leaves the state
};

struct AnimatorTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold
  // With an exit time the transition waits until the source state's normalised time
  // (elapsed / clip length) reaches it; without one it may fire at once.
  std::optional<float> exitTime;
  // Any-state transitions skip the state they lead to unless this is set, so a bool
  // that stays true does not restart the state every frame.
  bool canTransitionToSelf = false;

  AnimatorTransition& When(std::string parameter, bool value = true) {
    conditions.push_back(AnimatorCondition{std::move(parameter), value});
    return *this;
  }
  AnimatorTransition& AtExitTime(float normalized = 1.0f) {
    exitTime = normalized;
    return *this;
  }
};

class AnimatorController {
 public:
  explicit AnimatorController(std::string name = "animator") : name_(std::move(name)) {}

  AnimatorController& AddBool(std::string name, bool defaultValue = false);
  AnimatorController& AddTrigger(std::string name);
  // The first state added is the default one. References stay valid as more are added.
  AnimatorState& AddState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr);
  AnimatorTransition& AddTransition(std::string from, std::string to);
  AnimatorTransition& AddAnyStateTransition(std::string to);
  // Makes `name` the state the machine starts in (default: the first one added).
  void SetDefaultState(std::string name) { defaultState_ = std::move(name); }

  const std::string& name() const { return name_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::deque<AnimatorState>& states() const { return states_; }
  const std::deque<AnimatorTransition>& transitions() const { return transitions_; }
  // Index of a parameter or state; -1 when there is none.
  // For builders that add hooks to a state declared elsewhere; none if there is no such state.
  AnimatorState* FindState(std::string_view name);
  int ParameterIndex(std::string_view name) const;
  int StateIndex(std::string_view name) const;
  int DefaultStateIndex() const;

  // Content checks: at least one state, unique names, transitions between known states
  // using known parameters, valid clips. The message names the controller and the fault.
  Status Validate() const;

 private:
  std::string name_;
  std::string defaultState_;
  std::vector<AnimatorParameter> parameters_;
  std::deque<AnimatorState> states_;
  std::deque<AnimatorTransition> transitions_;
};

}  // namespace tavlo
