/*
 * Passes a component's requests on to the scene its node belongs to: routines, delayed calls, the
 * log, time and random streams. The component names itself as the owner, so its work can be
 * stopped or cancelled as a group. The node pointer is set when the component is attached, so
 * these services cannot be reached from a constructor.
 */
#include "engine/core/component.h"

#include "engine/core/node.h"
#include "engine/core/scene.h"

namespace tavlo {

Scene& Component::scene() const {
  return node_->scene();
}
Log& Component::log() const {
  return node_->scene().log();
}
const FrameTime& Component::time() const {
  return node_->scene().time();
}
RandomStreams& Component::random() const {
  return node_->scene().random();
}

bool Component::IsActiveAndEnabled() const {
  return IsAlive() && enabled_ && node_ && node_->activeInHierarchy();
}

// Setting the same value again returns early, so the scene hears only of real changes. Without a
// node, only the flag is stored.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (node_) node_->scene().OnActiveChanged(this);
}

// Returns 0 when the routine is refused.
RoutineId Component::StartRoutine(Routine routine) {
  if (!IsActiveAndEnabled()) {
    log().Warning("a routine was started on an inactive or destroyed component; it does not run");
    return 0;
  }
  return scene().routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineId id) {
  scene().routines().Stop(id);
}
void Component::StopAllRoutines() {
  scene().routines().StopOwnedBy(this);
}
bool Component::IsRoutineRunning(RoutineId id) const {
  return scene().routines().IsRunning(id);
}

void Component::Invoke(std::string name, double delay, std::function<void()> fn) {
  if (!IsAlive()) return;
  scene().calls().Schedule(this, std::move(name), delay, std::move(fn));
}

void Component::InvokeRepeating(std::string name, double delay, double interval,
                                std::function<void()> fn) {
  if (!IsAlive()) return;
  scene().calls().ScheduleRepeating(this, std::move(name), delay, interval, std::move(fn));
}

void Component::CancelInvoke(std::string_view name) {
  scene().calls().Cancel(this, name);
}
void Component::CancelInvoke() {
  scene().calls().CancelAll(this);
}
bool Component::IsInvoking(std::string_view name) const {
  return scene().calls().IsScheduled(this, name);
}

}  // namespace tavlo
