#pragma once
// Keeps the running routines of a scene in start order and resumes them when their wait
// is over. Each routine has an owner; ending the owner ends its routines.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/frame_time.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace tavlo {

class Component;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const FrameTime& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Registers the routine and runs it at once up to its first wait. Answers 0 when the
  // routine ended before waiting (or is empty).
  RoutineId Start(Routine routine, const Component* owner);
  void Stop(RoutineId id);
  void StopOwnedBy(const Component* owner);
  void StopAll();
  bool IsRunning(RoutineId id) const;
  size_t RunningCount() const;

  // Frame phases.
  void ResumeDue();
  void ResumeEndOfFrame();

  // Used by Routine's awaitables.
  const FrameTime& Time() const { return time_; }
  bool StartChild(Routine child, uint64_t parentId);  // true when the child already ended

 private:
  struct Entry {
    RoutineId id = 0;
    Routine routine;
    const Component* owner = nullptr;
    std::shared_ptr<Liveness> ownerLife;
    RoutineId parent = 0;
    bool running = false;
    bool finished = false;  // ended or stopped; removed at the next compaction
  };

  Entry* Find(RoutineId id) const;
  RoutineId Register(Routine routine, const Component* owner, RoutineId parent);
  void Resume(Entry& e);
  void Cancel(Entry& e);
  bool Ready(const Entry& e, bool endOfFrame) const;
  void Compact();

  const FrameTime& time_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<RoutineId, Entry*> byId_;
  RoutineId nextId_ = 0;
  int phaseDepth_ = 0;
};

}  // namespace tavlo
