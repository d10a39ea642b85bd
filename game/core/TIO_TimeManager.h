#pragma once

#include <chrono>
#include <functional>
#include <string_view>

#include "game/foundation/SingleTon.h"

namespace eng {
class Preferences;
}

namespace QX {

// Offline-time counters: a moment kept in the preferences under a key of the caller's choice,
// and the time from it to now. A moment is stored as the decimal text of the device clock's
// microseconds since 1970-01-01 UTC, so the difference is right across time-zone and
// daylight-saving changes; it is negative when the clock went back. Main thread only.
class TIO_TimeManager : public SingleTon<TIO_TimeManager> {
  public:
    enum class TimeType { Hour = 0, Minute = 1, Second = 2 };
    using Clock = std::chrono::system_clock;

    // Where the counters live, asked at every use and never kept: by default the process's one
    // preferences object (EngineData::preferences), which is opened again when the user data
    // folder changes. While it is unset or gives null, counters are not kept (an error names the
    // key) and every reading is 0.
    std::function<eng::Preferences*()> preferences = DefaultPreferences;
    static eng::Preferences* DefaultPreferences();
    // The device clock (tests put a clock of their own here).
    std::function<Clock::time_point()> now = [] { return Clock::now(); };

    // Stores now under `CounterType`.
    void SetOfflineTime(std::string_view CounterType);
    // The time since the moment under `CounterType`, in hours, seconds, or (any other type)
    // minutes, without the fraction. A counter never set (or unreadable) is set to now: 0.
    int GetOfflineTimeToInt(TimeType type, std::string_view CounterType);
    double GetOfflineTimeToDouble(TimeType type, std::string_view CounterType);
};

}  // namespace QX
