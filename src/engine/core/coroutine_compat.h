#pragma once
// The native compilers ship <coroutine>; the web compiler's library has only the
// experimental header. Game code names everything through tavlo::coro.
#if __has_include(<coroutine>) && !defined(TAVLO_FORCE_EXPERIMENTAL_COROUTINE)
#include <coroutine>
namespace tavlo::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace tavlo::coro
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace tavlo::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace tavlo::coro
#else
#error "no coroutine header on this compiler"
#endif
