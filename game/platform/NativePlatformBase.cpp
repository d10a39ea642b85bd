/*
 * Gives the answers used when a platform class does not override them: actions do nothing, facts
 * come from the engine where it has them, and the rest are fixed values or empty text.
 */
#include "game/platform/NativePlatformBase.h"

#include "engine/host/DeviceInfo.h"
#include "engine/ui/Screen.h"

void NativePlatformBase::PlayVibrate(VibrateType) {}

bool NativePlatformBase::GetAuthorizationState() {
    return true;
}

void NativePlatformBase::SetIsPlayingRewardAdOrInsertAd(bool) {}

void NativePlatformBase::SetIsRemovedSpAd(bool) {}

void NativePlatformBase::SetIsPaying(bool) {}

void NativePlatformBase::OpenReview() {}

std::string NativePlatformBase::DeviceId() {
    return eng::ReadDeviceId();
}

std::string NativePlatformBase::DeviceManu() {
    return {};
}

std::string NativePlatformBase::DeviceBoard() {
    return {};
}

std::string NativePlatformBase::DeviceBrand() {
    return {};
}

std::string NativePlatformBase::DeviceModel() {
    return eng::ReadDeviceFacts().model;
}

std::string NativePlatformBase::DeviceSystemVersion() {
    return {};
}

bool NativePlatformBase::IsTablet() {
    const int width = eng::Screen::width();
    // Guards the division below; with no usable screen size the device counts as a phone.
    if (width <= 0) return false;
    // A 1080 by 1920 screen gives about 1.778 and is a phone; 1536 by 2048 gives about 1.33 and is
    // a tablet.
    return static_cast<float>(eng::Screen::height()) / static_cast<float>(width) < 1.77f;
}

std::string NativePlatformBase::Network() {
    // The exact text matters, since DeviceUtils takes anything but "notReachable" as connected.
    return eng::ReadNetworkKind() == eng::NetworkKind::None ? "notReachable" : "reachable";
}

std::string NativePlatformBase::Country() {
    return "China";
}

std::string NativePlatformBase::Provider() {
    return {};
}

std::string NativePlatformBase::GetLanguage() {
    return "en";
}

bool NativePlatformBase::CanInitAds() {
    return true;
}
