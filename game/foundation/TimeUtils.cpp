/*
 * Turns clock readings and date texts into DateTime fields, and those into second counts by plain
 * calendar arithmetic. GetUTCTime starts from the clock's instant, while GetTimeStamp and
 * GetTimeIntervalFromNow start from local fields and apply no time zone. Parsing returns no value
 * for a malformed text, and the functions built on it pass that on.
 */
#include "game/foundation/TimeUtils.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// 28800 seconds, subtracted from a count that starts at midnight, so 1970-01-01 08:00:00 gives 0.
constexpr std::int64_t kEpochShift = 8 * 3600;

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(int y, int m, int d) {
    // January and February count as the end of the previous year, which puts the leap day last and
    // keeps the month formula below regular.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = static_cast<unsigned>((153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1);
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01: y is 1969, era 4, yoe 369, doy 306 and doe 135080; 584388 + 135080 - 719468
    // = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

std::int64_t SecondsOf(const DateTime& t) {
    return DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

std::string TwoDigits(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// Accepts digits only, so signs and spaces fail, and the limit of four keeps `out` from
// overflowing. On failure `out` may already be changed.
bool ParseInt(const std::string& s, int& out) {
    if (s.empty() || s.size() > 4) return false;
    out = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

}  // namespace

std::string TimeUtils::GetUTCTime() {
    return GetUTCTime(Clock::now());
}

std::string TimeUtils::GetUTCTime(Clock::time_point now) {
    // Rounds to the nearest second before the shift: 28800.5 becomes 28801, then "1".
    const double seconds = std::chrono::duration<double>(now.time_since_epoch()).count();
    return std::to_string(static_cast<std::int64_t>(std::llround(seconds)) - kEpochShift);
}

std::int64_t TimeUtils::GetTimeStamp() {
    return GetTimeStamp(Now());
}

std::int64_t TimeUtils::GetTimeStamp(const DateTime& dateTime) {
    return SecondsOf(dateTime) - kEpochShift;
}

DateTime TimeUtils::Now() {
    const std::time_t t = Clock::to_time_t(Clock::now());
    std::tm tm{};
    localtime_r(&t, &tm);
    // std::tm counts years from 1900 and months from 0.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string TimeUtils::GetDateToday() {
    const DateTime n = Now();
    return std::to_string(n.year) + "-" + std::to_string(n.month) + "-" + std::to_string(n.day);
}

std::string TimeUtils::GetLocalTimeString(const DateTime& dt) {
    return std::to_string(dt.year) + "-" + TwoDigits(dt.month) + "-" + TwoDigits(dt.day) + "-" +
           TwoDigits(dt.hour) + "-" + TwoDigits(dt.minute) + "-" + TwoDigits(dt.second);
}

std::optional<DateTime> TimeUtils::LocalTimeStringToDateTime(const std::string& text) {
    // Starts with one empty part so that back() is valid from the first character; each dash opens
    // another, so five dashes make the six parts.
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == '-')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    if (parts.size() != 6 || parts[0].size() != 4) return std::nullopt;
    for (std::size_t i = 1; i < 6; ++i) {
        if (parts[i].size() != 2) return std::nullopt;
    }
    DateTime d;
    if (!ParseInt(parts[0], d.year) || !ParseInt(parts[1], d.month) || !ParseInt(parts[2], d.day) ||
        !ParseInt(parts[3], d.hour) || !ParseInt(parts[4], d.minute) ||
        !ParseInt(parts[5], d.second)) {
        return std::nullopt;
    }
    // No lower limit is needed for the time fields, as ParseInt yields no negative numbers.
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31 || d.hour > 23 || d.minute > 59 ||
        d.second > 59) {
        return std::nullopt;
    }
    return d;
}

std::optional<DateTime> TimeUtils::LocalTimeStringToDateTimeYMD(const std::string& text) {
    auto d = LocalTimeStringToDateTime(text);
    // The text must still carry all six parts; only the result loses its time of day.
    if (d) d->hour = d->minute = d->second = 0;
    return d;
}

std::optional<std::chrono::seconds> TimeUtils::GetTimeIntervalFromNow(const std::string& text) {
    const auto then = LocalTimeStringToDateTime(text);
    if (!then) return std::nullopt;
    // Positive for a past time, negative for a future one.
    return std::chrono::seconds(SecondsOf(Now()) - SecondsOf(*then));
}
