#pragma once

#include <string>

#include "game/platform/VibrateType.h"

// The native layer the game runs on. The base answers from the engine alone; a platform class
// overrides what its host app provides. Main thread.
class NativePlatformBase {
  public:
    virtual ~NativePlatformBase() = default;

    virtual void PlayVibrate(VibrateType type);
    virtual bool GetAuthorizationState();
    virtual void SetIsPlayingRewardAdOrInsertAd(bool isPlay);
    virtual void SetIsRemovedSpAd(bool value);
    virtual void SetIsPaying(bool value);
    virtual void OpenReview();
    // The engine's identifier of this device (not the raw machine id).
    virtual std::string DeviceId();
    virtual std::string DeviceManu();
    virtual std::string DeviceBoard();
    virtual std::string DeviceBrand();
    virtual std::string DeviceModel();
    virtual std::string DeviceSystemVersion();
    // Height / width of the screen below 1.77: a 16:9 phone is not a tablet.
    virtual bool IsTablet();
    // "reachable" or "notReachable".
    virtual std::string Network();
    virtual std::string Country();
    virtual std::string Provider();
    virtual std::string GetLanguage();
    virtual bool CanInitAds();
};
