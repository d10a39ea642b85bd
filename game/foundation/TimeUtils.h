#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

// A calendar date and time of day in local time.
struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

// Time stamps and date texts on the device clock. The stamps count seconds from
// 1970-01-01 08:00:00 (the Unix epoch shifted by eight hours), which is what the online services
// expect.
class TimeUtils {
  public:
    using Clock = std::chrono::system_clock;

    // Seconds from 1970-01-01 08:00:00 to the UTC instant, rounded, as text.
    static std::string GetUTCTime();
    static std::string GetUTCTime(Clock::time_point now);
    // The same count up to the current local wall-clock time.
    static std::int64_t GetTimeStamp();
    static std::int64_t GetTimeStamp(const DateTime& dateTime);

    static DateTime Now();
    // "2026-1-5": year, month and day without leading zeros.
    static std::string GetDateToday();
    // "2026-01-05-09-03-07".
    static std::string GetLocalTimeString(const DateTime& dt);
    static std::string DateTimeToTimeString(const DateTime& dt) { return GetLocalTimeString(dt); }
    static std::string GetLocalNowTimeString() { return GetLocalTimeString(Now()); }
    // Parses GetLocalTimeString's form; none when the text is not in it.
    static std::optional<DateTime> LocalTimeStringToDateTime(const std::string& text);
    static std::optional<DateTime> LocalTimeStringToDateTimeYMD(const std::string& text);
    // Now minus the parsed time; none when the text does not parse.
    static std::optional<std::chrono::seconds> GetTimeIntervalFromNow(const std::string& text);
};
