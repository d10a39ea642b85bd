#pragma once

#include <memory>
#include <string>

#include "game/platform/NativePlatformBase.h"
#include "game/platform/VibrateType.h"

// The static facade over the native layer: every call goes to the platform object, an
// AndroidNativePlatform made on first use and kept for the run. Main thread.
class NativeController {
  public:
    // Replaces the platform object (a new host in tests, another platform's build).
    static void SetPlatform(std::unique_ptr<NativePlatformBase> value);

    // Vibrates only while the preference "VibratorEnable" (default 1) is 1.
    static void PlayVibrate(VibrateType type);
    static bool GetAuthorizationState();
    static void SetIsPlayingRewardAdOrInsertAd(bool isPlay);
    static void SetIsRemovedSpAd(bool value);
    static void SetIsPaying(bool value);
    static void OpenReview();
    static std::string GetDeviceId();
    static std::string GetDeviceManu();
    static std::string GetDeviceBoard();
    static std::string GetDeviceBrand();
    static std::string GetDeviceModel();
    static bool GetIsTablet();
    static std::string GetNetwork();
    static std::string GetCountry();
    static std::string GetProvider();
    static std::string GetLanguage();
    static bool CanInitAds();

  private:
    static NativePlatformBase& Platform();
    static std::unique_ptr<NativePlatformBase>& PlatformSlot();
};
