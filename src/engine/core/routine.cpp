/*
 * Turns each co_await in a routine into a RoutineWait record on its promise. The scheduler blanks
 * the record before resuming the routine, an overload here fills it before the next suspension,
 * and the scheduler's Ready reads it to decide when to go on.
 */
#include <cstdio>
#include <exception>

#include "engine/core/routine.h"
#include "engine/core/routine_scheduler.h"

namespace tavlo {

void Routine::promise_type::unhandled_exception() noexcept {
  std::fprintf(stderr, "fatal: an exception escaped a routine\n");
  std::terminate();
}

coro::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
  wait = RoutineWait{};
  wait.kind = WaitKind::Seconds;
  // A deadline on the scaled clock: 2 seconds asked for at time 10 end at 12, however long that
  // takes in real time.
  wait.until = scheduler->Time().time + w.seconds;
  wait.frame = scheduler->Time().frameCount;
  return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitRealSeconds w) {
  wait = RoutineWait{};
  wait.kind = WaitKind::RealSeconds;
  wait.until = scheduler->Time().unscaledTime + w.seconds;
  wait.frame = scheduler->Time().frameCount;
  return {};
}

coro::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = RoutineWait{};
  wait.kind = WaitKind::NextFrame;
  wait.frame = scheduler->Time().frameCount;
  return {};
}

coro::suspend_always Routine::promise_type::await_transform(EndOfFrame) {
  wait = RoutineWait{};
  wait.kind = WaitKind::EndOfFrame;
  wait.frame = scheduler->Time().frameCount;
  return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait = RoutineWait{};
  wait.kind = WaitKind::Until;
  wait.predicate = std::move(w.predicate);
  wait.frame = scheduler->Time().frameCount;
  return {};
}

Routine::ChildAwaiter Routine::promise_type::await_transform(Routine child) {
  // Must come before StartChild, which may write a Child wait into this same record.
  wait = RoutineWait{};
  const RoutineId before = entryId;
  // The child runs at once; this routine waits for it only if it did not end at once.
  const bool ended = scheduler->StartChild(std::move(child), before);
  // True skips the suspension, so the routine carries on in the same resume.
  return ChildAwaiter{ended};
}

}  // namespace tavlo
