#pragma once

#include "game/store/AdsPlatformBase.h"

// The platform of this configuration: everything reports ready, nothing is shown and no
// callback is ever called (AdsController grants rewards itself).
class AdsNullPlatform : public AdsPlatformBase {
  public:
    bool IsRewardAdReady() override { return true; }
    void PlayRewardAd(eng::Delegate<void(bool)>, std::string) override {}
    bool IsInsertAdReady() override { return true; }
    void PlayInsertAd(eng::Delegate<void()>, std::string) override {}
    bool IsBannerReady() override { return true; }
    // Unlike the base, leave AdsController::isAutoShowBanner alone.
    void ShowBanner() override {}
    void HideBanner() override {}
};
