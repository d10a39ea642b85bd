/*
 * Passes static calls on to a single platform object held in a function-local slot. Platform()
 * fills the slot when it is empty, and SetPlatform swaps its content, so a replacement takes
 * effect from the next call. PlayVibrate is the one call that checks a stored preference first.
 */
#include "game/platform/NativeController.h"

#include "game/platform/AndroidNativePlatform.h"
#include "game/platform/EngineData.h"

// The static is built on the first call, so the slot is ready for whichever of Platform and
// SetPlatform runs first.
std::unique_ptr<NativePlatformBase>& NativeController::PlatformSlot() {
    static std::unique_ptr<NativePlatformBase> value;
    return value;
}

NativePlatformBase& NativeController::Platform() {
    auto& p = PlatformSlot();
    // A platform set before the first forwarded call means the Android one is not created; setting
    // null makes the next call create it.
    if (!p) p = std::make_unique<AndroidNativePlatform>();
    return *p;
}

// The previous platform object is destroyed here, so a reference obtained from Platform() must not
// outlive this call.
void NativeController::SetPlatform(std::unique_ptr<NativePlatformBase> value) {
    PlatformSlot() = std::move(value);
}

void NativeController::PlayVibrate(VibrateType type) {
    // The preference is read at each call, so a changed switch applies to the next vibration.
    if (EngineData::Instance().GetInt("VibratorEnable", 1) != 1) return;
    Platform().PlayVibrate(type);
}

bool NativeController::GetAuthorizationState() {
    return Platform().GetAuthorizationState();
}

void NativeController::SetIsPlayingRewardAdOrInsertAd(bool isPlay) {
    Platform().SetIsPlayingRewardAdOrInsertAd(isPlay);
}

void NativeController::SetIsRemovedSpAd(bool value) {
    Platform().SetIsRemovedSpAd(value);
}

void NativeController::SetIsPaying(bool value) {
    Platform().SetIsPaying(value);
}

void NativeController::OpenReview() {
    Platform().OpenReview();
}

std::string NativeController::GetDeviceId() {
    return Platform().DeviceId();
}

std::string NativeController::GetDeviceManu() {
    return Platform().DeviceManu();
}

std::string NativeController::GetDeviceBoard() {
    return Platform().DeviceBoard();
}

std::string NativeController::GetDeviceBrand() {
    return Platform().DeviceBrand();
}

std::string NativeController::GetDeviceModel() {
    return Platform().DeviceModel();
}

bool NativeController::GetIsTablet() {
    return Platform().IsTablet();
}

std::string NativeController::GetNetwork() {
    return Platform().Network();
}

std::string NativeController::GetCountry() {
    return Platform().Country();
}

std::string NativeController::GetProvider() {
    return Platform().Provider();
}

std::string NativeController::GetLanguage() {
    return Platform().GetLanguage();
}

bool NativeController::CanInitAds() {
    return Platform().CanInitAds();
}
