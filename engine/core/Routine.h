#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

class Behaviour;
class RoutineScheduler;

// A resumable timed routine on C++20 coroutines:
//
//   Routine Blink() {
//       co_await Wait(0.3f);            // scaled seconds
//       co_await WaitRealtime(1.0f);    // unscaled seconds
//       co_await NextFrame();
//       co_await Until([&] { return done; });
//       co_await EndOfFrame();
//       co_await Other();               // a nested routine; resumes this one when it ends
//   }
//   host->StartRoutine(Blink());
//
// A routine runs synchronously up to its first wait when it is started. It belongs to its host
// behaviour and ends, without resuming, when the host's node becomes inactive or is destroyed.
// An exception escaping a routine is logged and ends it (and the routines that await it).
class Routine {
  public:
    struct promise_type;
    using HandleType = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, Scaled, Realtime, NextFrame, EndOfFrame, Until };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;            // target scaled or unscaled time
        std::uint64_t setFrame = 0;  // frame in which the wait was set
        std::function<bool()> predicate;
        HandleType child;  // the nested routine this one awaits (owned)
        HandleType parent;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(HandleType::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(HandleType parent) noexcept;
    void await_resume() const noexcept {}

    // Releases ownership of the frame (for the scheduler).
    HandleType Release() { return std::exchange(handle_, {}); }

  private:
    explicit Routine(HandleType h) : handle_(h) {}
    HandleType handle_;
};

namespace detail {

struct WaitAwaiter {
    Routine::WaitKind kind;
    double seconds = 0;
    std::function<bool()> predicate;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) noexcept;
    void await_resume() const noexcept {}
};

}  // namespace detail

// Resumes once `seconds` of scaled time have passed (in the first frame that reaches them).
detail::WaitAwaiter Wait(float seconds);
// Resumes once `seconds` of unscaled time have passed.
detail::WaitAwaiter WaitRealtime(float seconds);
// Resumes in the routine step of the next frame.
detail::WaitAwaiter NextFrame();
// Resumes at the end of this frame, after LateUpdate and the other end-of-frame hooks.
detail::WaitAwaiter EndOfFrame();
// Resumes in the first later frame whose routine step finds `predicate` true.
detail::WaitAwaiter Until(std::function<bool()> predicate);

using RoutineId = std::uint64_t;

}  // namespace eng
