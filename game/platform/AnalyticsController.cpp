/*
 * Turns each analytics call into an operation name and a list of named values for one attached
 * sink. Properties, events and uploads all end in Report, which reads the shared pointer kept by
 * Sink; AttachSink replaces that pointer. The operation string is what tells reports apart, so it
 * is part of the contract with the sink.
 */
#include "game/platform/AnalyticsController.h"

#include <cmath>

namespace analytics_detail {

// A function-local static is built on first use, so the order in which source files initialise
// does not matter. Returning a reference lets AttachSink replace the pointer in place.
std::shared_ptr<AnalyticsSink>& Sink() {
    static std::shared_ptr<AnalyticsSink> sink;
    return sink;
}

// Without a sink the report is dropped, not queued, so a sink attached later does not see it.
void Report(const char* operation, std::vector<AnalyticsParam> params) {
    if (auto& sink = Sink()) sink->Record(operation, params);
}

}  // namespace analytics_detail

using analytics_detail::Report;

void AnalyticsController::AttachSink(std::shared_ptr<AnalyticsSink> sink) {
    analytics_detail::Sink() = std::move(sink);
}

void AnalyticsController::SetCurrentLevelProperty(int level) {
    Report("SetCurrentLevelProperty", {{"level", level}});
}
void AnalyticsController::SetABTest1GroupProperty(const std::string& group) {
    Report("SetABTest1GroupProperty", {{"group", group}});
}
void AnalyticsController::SetABTest2GroupProperty(const std::string& group) {
    Report("SetABTest2GroupProperty", {{"group", group}});
}
void AnalyticsController::SetFirstInstallVersionProperty(const std::string& version) {
    Report("SetFirstInstallVersionProperty", {{"version", version}});
}
void AnalyticsController::SetCurrentInstallVersionProperty(const std::string& version) {
    Report("SetCurrentInstallVersionProperty", {{"version", version}});
}
void AnalyticsController::SetAttributionSourceProperty(const std::string& source) {
    Report("SetAttributionSourceProperty", {{"source", source}});
}
void AnalyticsController::SetDeviceMemorySizeProperty(int megabytes) {
    Report("SetDeviceMemorySizeProperty", {{"size", megabytes}});
}
void AnalyticsController::SetDeviceIsPadProperty(bool isPad) {
    Report("SetDeviceIsPadProperty", {{"isPad", isPad}});
}
void AnalyticsController::SetTotalGameTimeProperty(int seconds) {
    Report("SetTotalGameTimeProperty", {{"time", seconds}});
}

void AnalyticsController::Event(const std::string& eventID) {
    Report("Event", {{"eventID", eventID}});
}

void AnalyticsController::Event(const std::string& eventID, const std::string& propertyKey,
                                const AnalyticsValue& propertyValue) {
    Report("Event", {{"eventID", eventID}, {propertyKey, propertyValue}});
}

// The map is walked in key order, so the values follow eventID sorted by name. A key that is
// itself "eventID" adds a second entry and does not replace the first.
void AnalyticsController::Event(const std::string& eventID,
                                const std::map<std::string, AnalyticsValue>& values) {
    std::vector<AnalyticsParam> params{{"eventID", eventID}};
    for (const auto& [k, v] : values) params.emplace_back(k, v);
    Report("Event", std::move(params));
}

void AnalyticsController::Event(const std::string& eventID,
                                const std::vector<AnalyticsValue>& namesAndValues) {
    std::vector<AnalyticsParam> params{{"eventID", eventID}};
    // Comparing i + 1 with the size skips a trailing name that has no value: five entries give two
    // pairs and the fifth is ignored. It also avoids the unsigned wrap that size() - 1 would have
    // on an empty list.
    for (std::size_t i = 0; i + 1 < namesAndValues.size(); i += 2) {
        // A name that does not hold a string becomes an empty name, and its value is still sent.
        const auto* name = std::get_if<std::string>(&namesAndValues[i]);
        params.emplace_back(name ? *name : std::string(), namesAndValues[i + 1]);
    }
    Report("Event", std::move(params));
}

void AnalyticsController::UploadLoadingStartEvent(int currentVersionLaunchCount,
                                                  bool isInstalledFirstLaunch,
                                                  bool isTodayFirstLaunch) {
    Report("UploadLoadingStartEvent", {{"currentVersionLaunchCount", currentVersionLaunchCount},
                                       {"isInstalledFirstLaunch", isInstalledFirstLaunch},
                                       {"isTodayFirstLaunch", isTodayFirstLaunch}});
}

// For example, 2.5 is reported as 2 and 3.5 as 4.
void AnalyticsController::UploadLoadingOverEvent(float loadingTime) {
    // nearbyint under the default rounding mode rounds halves to even.
    Report("UploadLoadingOverEvent",
           {{"_duration", static_cast<int>(std::nearbyint(static_cast<double>(loadingTime)))}});
}

// The level is read at the moment of the report, so call this once the level to be played is
// current. The flag goes out as text, unlike the bools of UploadLoadingStartEvent.
void AnalyticsController::UploadStartLevelEvent(bool isReset) {
    Report("UploadStartLevelEvent", {{"mode_level", GetCurrentLevel()},
                                     {"activity_param1", std::string(isReset ? "1" : "0")}});
}

// Calling an empty std::function would throw, so the hook is tested first.
int AnalyticsController::GetCurrentLevel() {
    return CurrentLevelHook ? CurrentLevelHook() : 0;
}

// The enum is sent as its number, so renumbering its values would change what the reports mean;
// 成功领奖 arrives as 4.
void AnalyticsController::UploadRewardAdEvent(RewardAdEventType type, const std::string& source) {
    Report("UploadRewardAdEvent", {{"type", static_cast<int>(type)}, {"source", source}});
}

// These numbers overlap those of the reward ads with partly different meanings: 0 is a check here
// and a shown button there. Only the operation name separates them.
void AnalyticsController::UploadInsertAdEvent(InsertAdEventType type, const std::string& source) {
    Report("UploadInsertAdEvent", {{"type", static_cast<int>(type)}, {"source", source}});
}
