#pragma once
// Routines: resumable sequences written as C++20 coroutines. A function returning
// Routine may co_await WaitSeconds, NextFrame, EndOfFrame, WaitUntil, WaitRealSeconds or
// another Routine. A routine is started by a component (Component::StartRoutine), runs at
// once up to its first wait, and is resumed by the scene once per frame. It belongs to
// that component: destroying or disabling the component ends it and frees its frame.
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/coroutine_compat.h"

namespace tavlo {

struct WaitSeconds {
  double seconds;
};
struct WaitRealSeconds {
  double seconds;
};
struct NextFrame {};
struct EndOfFrame {};
struct WaitUntil {
  std::function<bool()> predicate;
};

class Routine;
class RoutineScheduler;

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until, Child };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double until = 0.0;
  int64_t frame = 0;  // frame in which the wait began
  std::function<bool()> predicate;
  uint64_t child = 0;
};

class Routine {
 public:
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  struct ChildAwaiter {
    bool ready;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(coro::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineWait wait;
    RoutineScheduler* scheduler = nullptr;
    uint64_t entryId = 0;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    coro::suspend_always await_transform(WaitSeconds w);
    coro::suspend_always await_transform(WaitRealSeconds w);
    coro::suspend_always await_transform(NextFrame);
    coro::suspend_always await_transform(EndOfFrame);
    coro::suspend_always await_transform(WaitUntil w);
    ChildAwaiter await_transform(Routine child);
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool Valid() const { return static_cast<bool>(h_); }
  bool Done() const { return !h_ || h_.done(); }
  Handle Native() const { return h_; }

 private:
  explicit Routine(Handle h) : h_(h) {}
  void Destroy() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// Names a started routine so its owner can stop it; 0 is none.
using RoutineId = uint64_t;

}  // namespace tavlo
