#pragma once

#include <string>
#include <string_view>

#include "engine/core/Delegate.h"

// An ad platform behind AdsController: rewarded video, interstitial and banner, by ad unit id.
// The base has nothing ready and shows nothing; it keeps the request a caller hands it. A real
// mediation platform derives from it and reports a closed video through
// AdsController::OnCloseRewardAd, from whatever thread its SDK calls back on.
class AdsPlatformBase {
  public:
    virtual ~AdsPlatformBase() = default;

    std::string rewardId;
    std::string insertId;
    std::string bannerId;
    std::string spId;                     // splash
    eng::Delegate<void(bool)> videoCall;  // called with whether the reward was earned
    std::string videoSceneId;
    bool haveReward = false;
    eng::Delegate<void()> insertCall;
    std::string insertSceneId;

    virtual void InitAdId(std::string rewardAdId, std::string insertAdId, std::string bannerAdId,
                          std::string splashAdId);
    virtual void InitRewardAd() {}
    virtual bool IsRewardAdReady() { return false; }
    virtual void PlayRewardAd(eng::Delegate<void(bool)> callBack, std::string sceneId);
    virtual void InitInsertAd() {}
    virtual bool IsInsertAdReady() { return false; }
    virtual void PlayInsertAd(eng::Delegate<void()> callBack, std::string sceneId);
    virtual void InitBanner() {}
    virtual bool IsBannerReady() { return false; }
    // Set and clear AdsController::isAutoShowBanner.
    virtual void ShowBanner();
    virtual void HideBanner();

    // `text` in the ad log's colour tags.
    static std::string ColorLog(std::string_view text);
    // Writes `message`, coloured, to the log.
    static void DebugLog(std::string_view message);
};
