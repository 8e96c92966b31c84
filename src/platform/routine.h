#pragma once
// Routines: C++20 coroutines run by the engine's loop on behalf of a component.
//
//   Routine Blink(SpriteRenderer* sprite) {
//     for (;;) { sprite->SetEnabled(!sprite->enabled()); co_await WaitForSeconds{0.5f}; }
//   }
//   StartCoroutine(Blink(sprite));
//
// A routine may wait for the next frame, for seconds of game time (scaled: a paused game
// waits), for seconds of real time, for the next physics step, until a condition holds, or
// for another routine to finish.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/coroutine_names.h"

namespace Platform {

using RoutineId = std::uint64_t;

struct NextFrame {};
struct WaitForSeconds { float seconds; };
struct WaitForSecondsRealtime { float seconds; };
struct WaitForFixedUpdate {};
// g++ 12 destroys a temporary of aggregate or lambda type inside a co_await operand twice
// (once through a stale copy in the coroutine frame). A condition written inline must
// therefore own nothing: capture by reference, `this` or plain values. One that owns
// something (a shared_ptr, a string) is named first and passed as a variable:
//   auto loaded = [operation] { return operation->isDone; };
//   co_await WaitUntil{loaded};
// The constructors refuse the unsafe form at compile time. They also keep WaitUntil itself
// from being an aggregate, which the same fault would hit.
template <typename F>
constexpr bool kSafeInCoAwait =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;

struct WaitUntil {
  template <typename F>
  explicit WaitUntil(F&& f) : condition(std::forward<F>(f)) {
    static_assert(kSafeInCoAwait<F>, "name a condition that owns its captures before co_await (see routine.h)");
  }
  std::function<bool()> condition;
};
struct WaitWhile {
  template <typename F>
  explicit WaitWhile(F&& f) : condition(std::forward<F>(f)) {
    static_assert(kSafeInCoAwait<F>, "name a condition that owns its captures before co_await (see routine.h)");
  }
  std::function<bool()> condition;
};

enum class RoutineWait { None, Frame, Seconds, RealSeconds, PhysicsStep, Until, Child };

class Routine {
 public:
  struct promise_type {
    RoutineWait wait = RoutineWait::None;
    float seconds = 0;
    std::function<bool()> condition;
    std::coroutine_handle<promise_type> child;  // a routine awaited by this one

    promise_type();
    promise_type(const promise_type&) = delete;
    promise_type& operator=(const promise_type&) = delete;
    // A routine stopped in the step that awaited another has not handed that one to the
    // scheduler yet; it goes with its parent.
    ~promise_type() {
      if (child) child.destroy();
    }

    // Routine frames come from a per-thread pool of reused blocks (routine_frames.cpp): a
    // ball gliding home starts a routine, and a volley of a thousand balls must not
    // allocate a thousand times.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
    std::size_t frame_size;  // the size asked for this frame

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    std::suspend_always await_transform(NextFrame) { return Set(RoutineWait::Frame); }
    std::suspend_always await_transform(std::nullptr_t) { return Set(RoutineWait::Frame); }
    std::suspend_always await_transform(WaitForSeconds w) {
      seconds = w.seconds;
      return Set(RoutineWait::Seconds);
    }
    std::suspend_always await_transform(WaitForSecondsRealtime w) {
      seconds = w.seconds;
      return Set(RoutineWait::RealSeconds);
    }
    std::suspend_always await_transform(WaitForFixedUpdate) { return Set(RoutineWait::PhysicsStep); }
    std::suspend_always await_transform(WaitUntil&& w) {
      condition = std::move(w.condition);
      return Set(RoutineWait::Until);
    }
    std::suspend_always await_transform(const WaitUntil& w) {
      condition = w.condition;
      return Set(RoutineWait::Until);
    }
    std::suspend_always await_transform(WaitWhile&& w) {
      condition = [c = std::move(w.condition)] { return !c(); };
      return Set(RoutineWait::Until);
    }
    std::suspend_always await_transform(Routine&& inner) {
      child = std::exchange(inner.handle_, nullptr);
      return Set(RoutineWait::Child);
    }

   private:
    std::suspend_always Set(RoutineWait kind) {
      wait = kind;
      return {};
    }
  };

  using HandleType = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(HandleType handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  // Keeps `count` frames of this routine's size free in the thread's pool, so that starting
  // that many routines like it at once allocates nothing. For routines a volley starts by
  // the thousand (a ball's glide home): call it where allocating is fine, with one made
  // for the purpose and never started.
  void KeepFramesFree(std::size_t count) const;
  HandleType release() { return std::exchange(handle_, nullptr); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = nullptr;
  }
  HandleType handle_;
};

}  // namespace Platform
