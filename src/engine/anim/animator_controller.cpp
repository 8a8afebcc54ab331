/*
 * Builds and checks the state machine description that animators run. States, parameters and
 * transitions refer to one another by name, so they can be added in any order; the index lookups
 * resolve the names later. Validate confirms that each name resolves, and an animator calls it
 * before first use because it then indexes without further checks.
 */
#include "engine/anim/animator_controller.h"

#include <cmath>
#include <set>

namespace tavlo {

// Returns the controller so declarations can be chained, whereas AddState and AddTransition return
// the new entry for further setup.
AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
  parameters_.push_back(AnimatorParameter{std::move(name), ParameterKind::Bool, defaultValue});
  return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
  parameters_.push_back(AnimatorParameter{std::move(name), ParameterKind::Trigger, false});
  return *this;
}

AnimatorState& AnimatorController::AddState(std::string name,
                                            std::shared_ptr<const AnimationClip> clip) {
  // Starts at normal speed with no hooks. A deque keeps references to earlier entries valid when
  // it grows at the end, which a vector would not.
  states_.push_back(AnimatorState{std::move(name), std::move(clip), 1.0f, {}, {}});
  return states_.back();
}

AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to) {
  transitions_.push_back(AnimatorTransition{std::move(from), std::move(to), {}, {}, false});
  return transitions_.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to) {
  // The empty source name is what marks an any-state transition, which is why Validate refuses
  // states without a name.
  return AddTransition("", std::move(to));
}

int AnimatorController::ParameterIndex(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

AnimatorState* AnimatorController::FindState(std::string_view name) {
  const int i = StateIndex(name);
  // The pointer stays valid as more states are added.
  return i < 0 ? nullptr : &states_[static_cast<size_t>(i)];
}

int AnimatorController::StateIndex(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

// Yields -1 both when there are no states and when the chosen default is unknown; Validate tests
// for no states first so that each case gets its own message.
int AnimatorController::DefaultStateIndex() const {
  if (states_.empty()) return -1;
  if (defaultState_.empty()) return 0;
  return StateIndex(defaultState_);
}

Status AnimatorController::Validate() const {
  const std::string where = "animator '" + name_ + "'";
  if (states_.empty()) return Status::Error(where + ": has no states");
  if (DefaultStateIndex() < 0)
    return Status::Error(where + ": the default state '" + defaultState_ + "' does not exist");
  std::set<std::string, std::less<>> seen;
  for (const AnimatorParameter& p : parameters_) {
    if (p.name.empty()) return Status::Error(where + ": a parameter has no name");
    if (!seen.insert(p.name).second)
      return Status::Error(where + ": parameter '" + p.name + "' is declared twice");
  }
  // Cleared between the two loops, so a parameter and a state may share a name.
  seen.clear();
  for (const AnimatorState& s : states_) {
    if (s.name.empty()) return Status::Error(where + ": a state has no name");
    if (!seen.insert(s.name).second)
      return Status::Error(where + ": state '" + s.name + "' is declared twice");
    // The finite test is needed for NaN, which would pass the comparison with 0. A speed of 0 is
    // allowed.
    if (!std::isfinite(s.speed) || s.speed < 0.0f)
      return Status::Error(where + ", state '" + s.name + "': speed must be 0 or more");
    if (s.clip)
      if (Status c = s.clip->Validate(); !c)
        return Status::Error(where + ", state '" + s.name + "': " + c.message());
  }
  for (size_t i = 0; i < transitions_.size(); ++i) {
    const AnimatorTransition& t = transitions_[i];
    // The number is the transition's place in the order of adding, counted from 0.
    const std::string tr = where + ", transition " + std::to_string(i) + " (" +
                           (t.from.empty() ? std::string("any state") : t.from) + " -> " + t.to +
                           ")";
    if (!t.from.empty() && StateIndex(t.from) < 0)
      return Status::Error(tr + ": no state '" + t.from + "'");
    if (StateIndex(t.to) < 0) return Status::Error(tr + ": no state '" + t.to + "'");
    // There is no upper limit: 2 makes a looping state play its clip twice before it leaves.
    if (t.exitTime && (!std::isfinite(*t.exitTime) || *t.exitTime < 0.0f))
      return Status::Error(tr + ": the exit time must be 0 or more");
    if (t.conditions.empty() && !t.exitTime)
      return Status::Error(
          tr + ": has neither a condition nor an exit time, so it would fire every frame");
    for (const AnimatorCondition& c : t.conditions)
      if (ParameterIndex(c.parameter) < 0)
        return Status::Error(tr + ": no parameter '" + c.parameter + "'");
  }
  return Status::Ok();
}

}  // namespace tavlo
