#pragma once
#include "platform/coroutine.h"
#include <exception>
#include <memory>

// What a suspended routine waits for before the scheduler resumes it.
struct RoutineWait {
  enum class Kind { None, Seconds, Frame, EndOfFrame, Routine } kind = Kind::None;
  double remaining = 0;                      // Seconds
  std::shared_ptr<struct RoutineState> other;  // Routine
};

// Shared between a running routine and the handles to it.
struct RoutineState {
  bool isDone = false;  // finished, or ended with its owner
};

class RoutineHandle;

// A routine: a C++20 coroutine that runs across frames. Create one by calling
// a function that returns Routine and hand it to Component::StartRoutine.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = nullptr; }
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle) handle.destroy();
  }
  // A handle to this routine, taken before it is started.
  RoutineHandle Watch() const;
  Handle Release() {
    Handle h = handle;
    handle = nullptr;
    return h;
  }

 private:
  explicit Routine(Handle h) : handle(h) {}
  Handle handle;
};

// A handle to a started routine; co_await it to wait until it has finished.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state(std::move(s)) {}
  bool IsDone() const { return !state || state->isDone; }

  bool await_ready() const noexcept { return IsDone(); }
  void await_suspend(Routine::Handle waiting) const noexcept {
    waiting.promise().wait = {RoutineWait::Kind::Routine, 0, state};
  }
  void await_resume() const noexcept {}

 private:
  std::shared_ptr<RoutineState> state;
};

inline RoutineHandle Routine::Watch() const { return RoutineHandle(handle.promise().state); }

namespace detail {
struct WaitAwaitable {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle waiting) const noexcept { waiting.promise().wait = wait; }
  void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaitable WaitForSeconds(double seconds) {
  return {{RoutineWait::Kind::Seconds, seconds, nullptr}};
}
inline detail::WaitAwaitable NextFrame() { return {{RoutineWait::Kind::Frame, 0, nullptr}}; }
inline detail::WaitAwaitable WaitForEndOfFrame() { return {{RoutineWait::Kind::EndOfFrame, 0, nullptr}}; }
