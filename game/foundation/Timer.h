#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Handle.h"

namespace eng {
class Node;
}

// Static timeout and interval service in game (scaled) time. The first scheduling creates a
// hidden scene object "TimerNode" whose routine runs the timer pass once per frame, after the
// frame's updates. Tags start at 1001 and only grow. Task objects are reused, so GetTimer
// returns copies. A failing callback is logged; the pass goes on with the other timers.
// Main thread only.
class Timer {
  public:
    using Callback = eng::Delegate<void()>;

    struct TimerTask {
        int tag = 0;
        float life = 0;             // interval, seconds of game time
        double expirationTime = 0;  // game time at or after which it fires next
        std::int64_t count = 0;     // runs to come; 1: last run; <= 0: never ends
        Callback func;

        void Reset();
        TimerTask Clone() const { return *this; }
    };

    static int SetInterval(float interval, Callback func, bool immediate, std::int64_t times);
    static int SetTimeout(float delay, Callback func) {
        return SetInterval(delay, std::move(func), false, 1);
    }
    // Runs `func` in a coming pass, at most once until it has run.
    static void CallerLate(Callback func);

    static std::optional<TimerTask> GetTimer(int tag);
    static std::optional<TimerTask> GetTimer(const Callback& func);

    static void ClearTimer(int tag);
    static void ClearTimer(const Callback& func);
    // Cancels every timer whose callback belongs to an object of `target`'s class, or of a class
    // nested in it; callbacks without an object never match.
    template <class T>
    static void ClearTimer(const T* target) {
        ClearTimerOfClass(typeid(*target));
    }
    static void ClearTimers();

    // For tests and diagnostics.
    static std::size_t ActiveCount();
    static std::size_t FreeCount();

  private:
    struct State;
    static State& S();
    static void EnsureNode();
    static void Cancel(std::size_t index);
    static void RemoveLate(const Callback& func);
    static void ClearTimerOfClass(const std::type_info& type);

    friend class TimerPass;
    static void Pass();
};
