/*
 * Answers the platform interface by forwarding to the Android host app. Device facts and vibration
 * go through static methods of the class from Tools(), and the ad flags go to the object from
 * Activity(). Both helpers fill a member on first use, so constructing this object touches no host
 * class. The review request goes to AppReview instead.
 */
#include "game/platform/AndroidNativePlatform.h"

#include "game/platform/AppReview.h"

#include <array>

namespace {
// Indexed by the numeric value of VibrateType, so the order here must match the enum's.
constexpr std::array<int, 3> kVibrateMilliseconds = {30, 100, 500};
}  // namespace

int AndroidNativePlatform::VibrateMilliseconds(VibrateType type) {
    const auto index = static_cast<int>(type);
    // The enum may hold a value outside the table, so the index is checked on both sides: 1 gives
    // 100, while -1 or 3 gives 0.
    if (index < 0 || index >= static_cast<int>(kVibrateMilliseconds.size())) return 0;
    return kVibrateMilliseconds[static_cast<std::size_t>(index)];
}

eng::HostClass& AndroidNativePlatform::Tools() {
    if (!tools_) tools_ = eng::HostBridge::Class("GameCallAndroid");
    return *tools_;
}

eng::HostObject& AndroidNativePlatform::Activity() {
    if (!activity_) {
        activity_ = eng::HostBridge::Class("CustomGameActivity")
                        ->GetStatic<eng::HostRef>("currentActivity");
        // A null activity is reported here rather than dereferenced below. Since activity_ stays
        // empty, the next call looks it up again.
        if (!activity_) throw eng::HostError("CustomGameActivity.currentActivity is null");
    }
    return *activity_;
}

void AndroidNativePlatform::PlayVibrate(VibrateType type) {
    // An out-of-range type still reaches the host, with a duration of 0.
    Tools().CallStatic("DoVibrator", VibrateMilliseconds(type));
}

void AndroidNativePlatform::SetIsPlayingRewardAdOrInsertAd(bool isPlay) {
    Activity().Call("IsPlayingRewardAdOrInsertAd", isPlay);
}

void AndroidNativePlatform::SetIsRemovedSpAd(bool value) {
    Activity().Call("IsRemovedSpAd", value);
}

std::string AndroidNativePlatform::DeviceId() {
    return {};
}

std::string AndroidNativePlatform::DeviceManu() {
    return Tools().CallStatic<std::string>("GetDeviceManu");
}

std::string AndroidNativePlatform::DeviceBoard() {
    return Tools().CallStatic<std::string>("GetDeviceBoard");
}

std::string AndroidNativePlatform::DeviceBrand() {
    return Tools().CallStatic<std::string>("GetPhoneBrand");
}

std::string AndroidNativePlatform::DeviceModel() {
    return Tools().CallStatic<std::string>("GetPhoneModel");
}

std::string AndroidNativePlatform::DeviceSystemVersion() {
    return Tools().CallStatic<std::string>("GetBuildVersion");
}

bool AndroidNativePlatform::IsTablet() {
    return Tools().CallStatic<bool>("IsTablet");
}

std::string AndroidNativePlatform::Network() {
    return Tools().CallStatic<std::string>("GetNetwork");
}

std::string AndroidNativePlatform::Country() {
    return Tools().CallStatic<std::string>("GetCountry");
}

std::string AndroidNativePlatform::Provider() {
    return Tools().CallStatic<std::string>("GetProvider");
}

std::string AndroidNativePlatform::GetLanguage() {
    return Tools().CallStatic<std::string>("GetLanguage");
}

bool AndroidNativePlatform::CanInitAds() {
    return Tools().CallStatic<bool>("CanInitAds");
}

void AndroidNativePlatform::OpenReview() {
    // Starts a routine that polls across frames, so returning from here does not mean the review
    // has ended.
    AppReview::OpenAndroidReview();
}
