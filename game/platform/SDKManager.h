#pragma once

#include <functional>

// The SDK start-up of the application. InitSDK runs once, before the first scene's objects
// are created (the executable calls it), and before anything reads SDKID or asks for an ad.
class SDKManager {
  public:
    // Reads the build's identifier sets (SDKIDSettings::DefaultFile()), loads every
    // configuration table, selects the identifiers and initialises the ad facade when the
    // native side allows ads.
    static void InitSDK();

    // Logs "初始化SDKID" and fills SDKID from the Android overseas set.
    static void InitSDKID();
    // Initialises the ad facade when NativeController::CanInitAds(); also run when the native
    // side sends InitAdsMethod. The facade initialises once.
    static void InitMediationAds();

    // Filled at start-up (ConnectGameHooks), because the ad facade sits above this folder:
    // initialises the ad facade (AdsController::Init). Unset, no ads are initialised.
    static inline std::function<void()> InitAdsHook;
};
