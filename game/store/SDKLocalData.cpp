/*
 * Reads and writes small values in EngineData, each getter and its setter sharing one key string,
 * with nothing cached here. Flags pass through ReadFlag and WriteFlag, which turn them into ints.
 * The two ad counters also broadcast an event after writing. IsTodayFirstLaunch does more than the
 * other readers: it parses the stored date, compares it with today's local date and may write a
 * new one, so asking the question changes the answer for the next caller.
 */
#include "game/store/SDKLocalData.h"

#include <cstdio>
#include <ctime>
#include <optional>

#include "game/foundation/EventCenter.h"
#include "game/platform/EngineData.h"

namespace {

EngineData& Prefs() {
    return EngineData::Instance();
}

// With the key absent the default comes back as 1 or 0; a stored 2 reads as false.
bool ReadFlag(const char* key, bool defaultValue) {
    return Prefs().GetInt(key, defaultValue ? 1 : 0) == 1;
}

void WriteFlag(const char* key, bool value) {
    Prefs().SetInt(key, value ? 1 : 0);
}

std::tm LocalTime(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    // localtime_r fills the struct given to it, not the shared one that localtime returns.
    localtime_r(&t, &local);
    return local;
}

// The date-time text kept under "lastDay": "2026-12-23 09:05:00", local time.
std::string DateTimeText(const std::tm& t) {
    char text[64];
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 print as 2026-12.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900,
                  t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

struct Date {
    int year, month, day;
};

// Gives the date part, or nullopt when the text is not one full date-time. sscanf must fill
// exactly six fields: "2026-12-23" fills three, and anything after the seconds fills `tail` as a
// seventh, so both are refused.
std::optional<Date> ParseDateTime(const std::string& text) {
    Date d{};
    int hour = 0, minute = 0, second = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &d.year, &d.month, &d.day, &hour, &minute,
                    &second, &tail) != 6) {
        return std::nullopt;
    }
    // Only the date is range-checked, since the time is not returned.
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31) return std::nullopt;
    return d;
}

}  // namespace

int SDKLocalData::OnLineTime() {
    return Prefs().GetInt("OnLineTime", 0);
}
void SDKLocalData::SetOnLineTime(int value) {
    Prefs().SetInt("OnLineTime", value);
}

int SDKLocalData::TotalOnLineTime() {
    return Prefs().GetInt("TotalOnLineTime", 0);
}
void SDKLocalData::SetTotalOnLineTime(int value) {
    Prefs().SetInt("TotalOnLineTime", value);
}

bool SDKLocalData::IsRemovedAds() {
    return ReadFlag("IsRemovedAds", false);
}
void SDKLocalData::SetIsRemovedAds(bool value) {
    WriteFlag("IsRemovedAds", value);
}

bool SDKLocalData::IsRestoredPurchases() {
    return ReadFlag("IsRestoredPurchases", false);
}
void SDKLocalData::SetIsRestoredPurchases(bool value) {
    WriteFlag("IsRestoredPurchases", value);
}

bool SDKLocalData::IsPraised() {
    return ReadFlag("IsPraised", false);
}
void SDKLocalData::SetIsPraised(bool value) {
    WriteFlag("IsPraised", value);
}

bool SDKLocalData::IsNewUser() {
    return ReadFlag("IsNewUser", true);
}
void SDKLocalData::SetIsNewUser(bool value) {
    WriteFlag("IsNewUser", value);
}

bool SDKLocalData::IsNatureUser() {
    return ReadFlag("IsNatureUser", false);
}
void SDKLocalData::SetIsNatureUser(bool value) {
    WriteFlag("IsNatureUser", value);
}

int SDKLocalData::IntsertAdShowedCount() {
    return Prefs().GetInt("IntsertAdShowedCount", 0);
}
// The value is stored before the broadcast, so a listener that reads the count gets the new one.
void SDKLocalData::SetIntsertAdShowedCount(int value) {
    Prefs().SetInt("IntsertAdShowedCount", value);
    EventCenter::Broadcast(AdsEvent::广告次数变化);
}

int SDKLocalData::RewardAdShowedCount() {
    return Prefs().GetInt("RewardAdShowedCount", 0);
}
void SDKLocalData::SetRewardAdShowedCount(int value) {
    Prefs().SetInt("RewardAdShowedCount", value);
    EventCenter::Broadcast(AdsEvent::广告次数变化);
}

std::string SDKLocalData::FirstInstallVersion() {
    return Prefs().HasKey("FirstInstallVersion") ? Prefs().GetString("FirstInstallVersion") : "";
}
void SDKLocalData::SetFirstInstallVersion(const std::string& value) {
    Prefs().SetString("FirstInstallVersion", value);
}

int SDKLocalData::CurrentVersionLaunchCount() {
    return Prefs().GetInt("CurrentVersionLaunchCount", 1);
}
void SDKLocalData::SetCurrentVersionLaunchCount(int value) {
    Prefs().SetInt("CurrentVersionLaunchCount", value);
}

bool SDKLocalData::IsTodayFirstLaunch() {
    return IsTodayFirstLaunch(std::chrono::system_clock::now());
}

bool SDKLocalData::IsTodayFirstLaunch(std::chrono::system_clock::time_point now) {
    const std::tm today = LocalTime(now);
    std::optional<Date> last;
    if (Prefs().HasKey("lastDay")) last = ParseDateTime(Prefs().GetString("lastDay"));
    if (!last) {
        const std::tm yesterday = LocalTime(now - std::chrono::hours(24));
        last = Date{yesterday.tm_year + 1900, yesterday.tm_mon + 1, yesterday.tm_mday};
    }
    // Each part is compared on its own.
    if (last->year >= today.tm_year + 1900 && last->month >= today.tm_mon + 1 &&
        last->day >= today.tm_mday) {
        // A later day has at least one part above the stored one, so it does not end here: with
        // 2026-01-31 stored and 2026-02-01 today, day 31 passes but month 1 is below 2.
        return false;
    }
    // Written only on the way to true, so a second call on the same day finds today's date and
    // returns false.
    Prefs().SetString("lastDay", DateTimeText(today));
    return true;
}
