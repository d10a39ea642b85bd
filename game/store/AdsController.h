#pragma once

#include <memory>
#include <string>

#include "engine/core/Delegate.h"
#include "game/store/AdsPlatformBase.h"

// The one facade behind every rewarded video, interstitial and banner of the game.
//
// In this configuration no ad is shown: PlayRewardAd grants the reward itself. The reward
// callback never runs inside the caller's click handler: the close of the video is posted to
// the main thread and the callback scheduled from there on the timer service, so it runs on a
// later frame, once. Interstitials and banners do nothing. The platform object stays in place
// so a real mediation platform can stand behind the same calls. Main thread, except
// OnCloseRewardAd.
class AdsController {
  public:
    // Keep the banner visible (set by a platform's ShowBanner).
    static inline bool isAutoShowBanner = false;

    // Once per run (later calls do nothing): puts the null platform behind the facade.
    static void Init();
    // Makes `platform` the one behind the facade and initialises its ad units from SDKID.
    // Missing unit ids are logged; the platform is still taken.
    static void InitAds(std::unique_ptr<AdsPlatformBase> platform);

    // Offers a rewarded video for the scene `source` (a label for reports); `callBack` is the
    // reward and may be empty. Grants it on a later frame and counts it in
    // SDKLocalData::RewardAdShowedCount. Bind the callback to its owner (eng::Delegate::Bind)
    // when it touches an object that may be gone by then.
    static void PlayRewardAd(eng::Delegate<void()> callBack, std::string source);
    // The video of the current request closed, with or without its reward. Any thread: the
    // work is brought to the main thread captured when the facade was first used.
    static void OnCloseRewardAd(bool haveReward);

    // No effect in this configuration.
    static void PlayInsertAd(const std::string& source);
    static void PlayNullInsertAd(const std::string& source);
    static void ShowBanner() {}
    static void HideBanner() {}

    static bool IsRewardAdReady();
    static bool IsInsertAdReady();
    static bool IsBannerReady();

    // Seconds between interstitials.
    static float GetInsertAdInterval() { return insertAdInterval; }
    static bool CheckCanPlayInsertAd() { return false; }
    static bool CanPlayInsertAd() { return false; }

    // Each also tells the native layer whether any ad is now playing.
    static void SetIsPlayingRewardAd(bool value);
    static void SetIsPlayingInsertAd(bool value);
    static bool GetIsPlayingRewardAdOrInsertAd();

  private:
    static inline float insertAdInterval = 60;
};
