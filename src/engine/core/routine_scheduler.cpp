/*
 * Owns the coroutine frames and drives each one from wait to wait. Start and StartChild register a
 * routine and run it at once; later ResumeDue and ResumeEndOfFrame test its stored wait and Resume
 * runs it to the next one. Ended or stopped entries are only marked finished, since a caller
 * further up the stack may still hold them. phaseDepth_ counts open phases and starts, and Compact
 * frees the marked entries once it is back at 0.
 */
#include "engine/core/routine_scheduler.h"

#include <algorithm>

#include "engine/core/component.h"

namespace tavlo {

RoutineScheduler::~RoutineScheduler() {
  StopAll();
}

RoutineScheduler::Entry* RoutineScheduler::Find(RoutineId id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

RoutineId RoutineScheduler::Register(Routine routine, const Component* owner, RoutineId parent) {
  auto e = std::make_unique<Entry>();
  e->id = ++nextId_;
  e->owner = owner;
  // Shared, so ResumeDue can still ask whether the owner lives after the owner's memory is gone.
  e->ownerLife = owner ? owner->Life() : nullptr;
  e->parent = parent;
  auto& p = routine.Native().promise();
  p.scheduler = this;
  p.entryId = e->id;
  e->routine = std::move(routine);
  Entry* raw = e.get();
  // Entries sit on the heap, so this pointer stays good when entries_ grows.
  byId_[raw->id] = raw;
  entries_.push_back(std::move(e));
  return raw->id;
}

RoutineId RoutineScheduler::Start(Routine routine, const Component* owner) {
  if (!routine.Valid() || routine.Done()) return 0;
  if (owner && !owner->IsAlive()) return 0;
  const RoutineId id = Register(std::move(routine), owner, 0);
  // Holds off Compact while the routine runs, so a Stop from inside it cannot free its own entry.
  ++phaseDepth_;
  Resume(*Find(id));
  --phaseDepth_;
  Entry* e = Find(id);
  const bool running = e && !e->finished;
  if (phaseDepth_ == 0) Compact();
  return running ? id : 0;
}

bool RoutineScheduler::StartChild(Routine child, uint64_t parentId) {
  if (!child.Valid() || child.Done()) return true;
  Entry* parent = Find(parentId);
  const Component* owner = parent ? parent->owner : nullptr;
  const RoutineId id = Register(std::move(child), owner, parentId);
  Resume(*Find(id));
  Entry* e = Find(id);
  const bool ended = !e || e->finished;
  // The child has suspended, so the parent's wait names it and Resume can match the two when the
  // child ends.
  if (!ended && parent) {
    auto& p = parent->routine.Native().promise();
    p.wait = RoutineWait{};
    p.wait.kind = WaitKind::Child;
    p.wait.child = id;
  }
  return ended;
}

void RoutineScheduler::Resume(Entry& e) {
  if (e.finished) return;
  e.running = true;
  e.routine.Native().promise().wait = RoutineWait{};
  e.routine.Native().resume();
  // `e` stays valid: entries are only freed by Compact, which never runs mid-resume.
  e.running = false;
  if (e.finished) {  // stopped while it ran: free the frame now that it is suspended
    e.routine = Routine();
    return;
  }
  if (e.routine.Done()) {
    e.finished = true;
    e.routine = Routine();
    Entry* parent = Find(e.parent);
    // The parent goes on in the same call that ends its child, without losing a frame. If the
    // parent is still running, the child ended inside StartChild and the parent simply continues.
    if (parent && !parent->finished && !parent->running && parent->routine.Valid()) {
      const RoutineWait& w = parent->routine.Native().promise().wait;
      if (w.kind == WaitKind::Child && w.child == e.id) Resume(*parent);
    }
  }
}

// Stopping a routine stops its children too, but not its parent: Ready sees that the child no
// longer runs and lets the parent go on at a later ResumeDue.
void RoutineScheduler::Cancel(Entry& e) {
  if (e.finished) return;
  e.finished = true;
  if (!e.running) e.routine = Routine();  // a running frame is freed when it next suspends
  for (auto& other : entries_)
    if (other->parent == e.id && !other->finished) Cancel(*other);
}

void RoutineScheduler::Stop(RoutineId id) {
  if (Entry* e = Find(id)) Cancel(*e);
  if (phaseDepth_ == 0) Compact();
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
  for (auto& e : entries_)
    if (e->owner == owner && !e->finished) Cancel(*e);
  if (phaseDepth_ == 0) Compact();
}

void RoutineScheduler::StopAll() {
  for (auto& e : entries_) Cancel(*e);
  if (phaseDepth_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  const Entry* e = Find(id);
  return e && !e->finished;
}

size_t RoutineScheduler::RunningCount() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->finished; }));
}

bool RoutineScheduler::Ready(const Entry& e, bool endOfFrame) const {
  const RoutineWait& w = e.routine.Native().promise().wait;
  if (endOfFrame) return w.kind == WaitKind::EndOfFrame;
  switch (w.kind) {
    case WaitKind::None:
      return false;  // suspended without a wait we know: only a child end resumes it
    case WaitKind::Seconds:
      return time_.frameCount > w.frame && time_.time >= w.until;
    case WaitKind::RealSeconds:
      return time_.frameCount > w.frame && time_.unscaledTime >= w.until;
    case WaitKind::NextFrame:
      return time_.frameCount > w.frame;
    case WaitKind::EndOfFrame:
      return false;
    case WaitKind::Until:
      // There is no frame test here, so a routine started during Update whose predicate already
      // holds can go on in the same frame.
      return !w.predicate || w.predicate();
    case WaitKind::Child:
      return !IsRunning(w.child);
  }
  return false;
}

void RoutineScheduler::ResumeDue() {
  ++phaseDepth_;
  // Routines started during this phase have already run once; they wait for the next frame.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.finished || e.running) continue;
    if (e.ownerLife && !e.ownerLife->alive) {
      Cancel(e);
      continue;
    }
    if (Ready(e, false)) Resume(e);
  }
  --phaseDepth_;
  if (phaseDepth_ == 0) Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
  ++phaseDepth_;
  // Each index is passed once, so a routine that awaits EndOfFrame again here waits for the next
  // frame, as does one started during this loop.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.finished || e.running) continue;
    if (Ready(e, true)) Resume(e);
  }
  --phaseDepth_;
  if (phaseDepth_ == 0) Compact();
}

void RoutineScheduler::Compact() {
  if (std::none_of(entries_.begin(), entries_.end(), [](const auto& e) { return e->finished; }))
    return;
  // The map holds raw pointers into the entries, so it is cleaned while their ids can still be
  // read.
  for (auto& e : entries_)
    if (e->finished) byId_.erase(e->id);
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->finished; });
}

}  // namespace tavlo
