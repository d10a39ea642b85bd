/*
 * Measures time across runs by writing the current moment as text into the preferences and
 * subtracting it from a later reading. SetOfflineTime restarts a counter; GetOfflineTimeToDouble
 * reads one without moving it, except that a counter with no usable moment is started there.
 * GetOfflineTimeToInt narrows that result.
 */
#include "game/core/TIO_TimeManager.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "game/platform/EngineData.h"

namespace QX {
namespace {

using Micros = std::chrono::microseconds;

// Accepts the text only when from_chars uses all of it: "120" gives 120, while "", "12x" and a
// number too large for 64 bits give nullopt.
std::optional<std::int64_t> ParseMoment(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::string MomentText(TIO_TimeManager::Clock::time_point t) {
    return std::to_string(std::chrono::duration_cast<Micros>(t.time_since_epoch()).count());
}

}  // namespace

eng::Preferences* TIO_TimeManager::DefaultPreferences() {
    return EngineData::Instance().preferences();
}

void TIO_TimeManager::SetOfflineTime(std::string_view CounterType) {
    eng::Preferences* store = preferences ? preferences() : nullptr;
    if (!store) {
        eng::Log::Error("TIO_TimeManager: no preferences; the counter '" +
                        std::string(CounterType) + "' is not kept");
        return;
    }
    store->SetString(CounterType, MomentText(now()));
}

double TIO_TimeManager::GetOfflineTimeToDouble(TimeType type, std::string_view CounterType) {
    const Clock::time_point current = now();
    eng::Preferences* store = preferences ? preferences() : nullptr;
    if (!store) return 0;
    std::optional<std::int64_t> stored;
    if (store->HasKey(CounterType)) {
        stored = ParseMoment(store->GetString(CounterType));
        if (!stored) {
            eng::Log::Warning("TIO_TimeManager: the counter '" + std::string(CounterType) +
                              "' holds no moment; it starts again from now");
        }
    }
    // Storing the moment here lets the next reading count from this one instead of giving 0 again.
    if (!stored) {
        store->SetString(CounterType, MomentText(current));
        return 0;
    }
    const auto since = std::chrono::duration_cast<Micros>(current.time_since_epoch()).count();
    // In doubles: a stored value far out of range must not overflow.
    const double seconds = (static_cast<double>(since) - static_cast<double>(*stored)) / 1e6;
    // With 1000000 stored and 91000000 now, seconds is 90: Second gives 90, Minute 1.5 and Hour
    // 0.025.
    switch (type) {
        case TimeType::Hour:
            return seconds / 3600.0;
        case TimeType::Second:
            return seconds;
        default:
            return seconds / 60.0;
    }
}

int TIO_TimeManager::GetOfflineTimeToInt(TimeType type, std::string_view CounterType) {
    // Truncation goes towards zero, so 1.9 gives 1 and -1.9 gives -1. The clamp must come before
    // the cast, because converting a double outside the range of int is undefined behaviour.
    const double value = std::trunc(GetOfflineTimeToDouble(type, CounterType));
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    return static_cast<int>(value < lo ? lo : value > hi ? hi : value);
}

}  // namespace QX
