#pragma once
// Calls scheduled by name after a delay, once or repeating, on engine time. Each call
// belongs to a component and never fires once that component is destroyed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/frame_time.h"
#include "engine/core/handle.h"

namespace tavlo {

class Component;

class ScheduledCalls {
 public:
  explicit ScheduledCalls(const FrameTime& time) : time_(time) {}

  void Schedule(const Component* owner, std::string name, double delay, std::function<void()> fn);
  // Repeats every `interval` seconds (> 0) after the first call at `delay`.
  void ScheduleRepeating(const Component* owner, std::string name, double delay, double interval,
                         std::function<void()> fn);
  void Cancel(const Component* owner, std::string_view name);
  void CancelAll(const Component* owner);
  bool IsScheduled(const Component* owner, std::string_view name) const;
  size_t Count() const;

  // Frame phase: fires every due call in order of due time, then of scheduling.
  void FireDue();

 private:
  struct Call {
    const Component* owner;
    std::shared_ptr<Liveness> ownerLife;
    std::string name;
    double due;
    double interval;  // 0: once
    uint64_t order;
    std::function<void()> fn;
    bool cancelled = false;
  };

  const FrameTime& time_;
  std::vector<std::shared_ptr<Call>> calls_;
  uint64_t nextOrder_ = 0;
};

}  // namespace tavlo
