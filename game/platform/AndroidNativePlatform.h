#pragma once

#include <memory>

#include "engine/host/Host.h"
#include "game/platform/NativePlatformBase.h"

// The native layer of the Android host app, reached through the host bridge: static methods of
// its tools class `GameCallAndroid` and instance methods of the running `CustomGameActivity`.
// Both are looked up on first use and kept. No call is guarded: a host without a method throws
// eng::HostError to the caller.
class AndroidNativePlatform : public NativePlatformBase {
  public:
    // Milliseconds of each VibrateType; other values vibrate for 0 ms.
    static int VibrateMilliseconds(VibrateType type);

    void PlayVibrate(VibrateType type) override;
    void SetIsPlayingRewardAdOrInsertAd(bool isPlay) override;
    void SetIsRemovedSpAd(bool value) override;
    // The store review: AppReview::OpenAndroidReview.
    void OpenReview() override;
    // The host app reads no device id.
    std::string DeviceId() override;
    std::string DeviceManu() override;
    std::string DeviceBoard() override;
    std::string DeviceBrand() override;
    std::string DeviceModel() override;
    std::string DeviceSystemVersion() override;
    bool IsTablet() override;
    // The host's network kind; exactly "notReachable" when offline.
    std::string Network() override;
    std::string Country() override;
    std::string Provider() override;
    std::string GetLanguage() override;
    bool CanInitAds() override;

  private:
    eng::HostClass& Tools();
    eng::HostObject& Activity();

    std::shared_ptr<eng::HostClass> tools_;
    eng::HostRef activity_;
};
