/*
 * Stores the ad unit ids and the latest video and interstitial request for a derived platform,
 * running neither callback, and also sets the banner flag and formats the ad log text.
 */
#include "game/store/AdsPlatformBase.h"

#include "engine/core/Log.h"
#include "game/store/AdsController.h"

void AdsPlatformBase::InitAdId(std::string rewardAdId, std::string insertAdId,
                               std::string bannerAdId, std::string splashAdId) {
    rewardId = std::move(rewardAdId);
    insertId = std::move(insertAdId);
    bannerId = std::move(bannerAdId);
    spId = std::move(splashAdId);
}

void AdsPlatformBase::PlayRewardAd(eng::Delegate<void(bool)> callBack, std::string sceneId) {
    // A second request replaces the first, whose callback is dropped uncalled.
    videoCall = std::move(callBack);
    videoSceneId = std::move(sceneId);
    // Each request starts unearned, so the result of the previous video cannot carry over.
    haveReward = false;
}

void AdsPlatformBase::PlayInsertAd(eng::Delegate<void()> callBack, std::string sceneId) {
    insertCall = std::move(callBack);
    insertSceneId = std::move(sceneId);
}

void AdsPlatformBase::ShowBanner() {
    AdsController::isAutoShowBanner = true;
}

void AdsPlatformBase::HideBanner() {
    AdsController::isAutoShowBanner = false;
}

std::string AdsPlatformBase::ColorLog(std::string_view text) {
    return "<color=#DE900Aff>" + std::string(text) + "</color>";
}

void AdsPlatformBase::DebugLog(std::string_view message) {
    eng::Log::Message(ColorLog(message));
}
