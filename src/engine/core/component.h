#pragma once
// Component: behaviour attached to a node. The scene calls its hooks in this order, each
// at most once except the per-frame ones: Created, Enabled, Start, Update/LateUpdate
// (every frame while enabled), Disabled, Destroyed. Enabled/Disabled repeat if the
// component is switched on and off.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace tavlo {

class Node;
class Scene;
class Log;
struct FrameTime;
struct RandomStreams;

class Component : public Object {
 public:
  ~Component() override = default;

  Node& node() const { return *node_; }
  Scene& scene() const;
  Log& log() const;
  const FrameTime& time() const;
  RandomStreams& random() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on a node that is active in the hierarchy, and not destroyed.
  bool IsActiveAndEnabled() const;
  bool IsDestroyed() const { return !IsAlive(); }

  // Routines end when this component is disabled or destroyed.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineId id) const;

  // Calls by name on engine time; they never fire after this component is destroyed.
  void Invoke(std::string name, double delay, std::function<void()> fn);
  void InvokeRepeating(std::string name, double delay, double interval, std::function<void()> fn);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

 protected:
  Component() = default;

  virtual void Created() {}
  virtual void Enabled() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void Disabled() {}
  virtual void Destroyed() {}

 private:
  friend class Node;
  friend class Scene;

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // Enabled has run more recently than Disabled
  bool hasUpdate_ = true;
};

}  // namespace tavlo
