/*
 * Keeps the ad state of the game and delivers rewards on the main thread. PlayRewardAd stores the
 * callback and source, then OnCloseRewardAd takes them out under the lock and posts Grant to the
 * World's dispatcher. Grant clears the playing flag after a delay, schedules the reward and raises
 * the shown count. Init must follow the filling of SDKID, because InitAds passes those identifiers
 * to the platform.
 */
#include "game/store/AdsController.h"

#include <mutex>
#include <utility>

#include "engine/core/Dispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/foundation/Timer.h"
#include "game/platform/NativeController.h"
#include "game/platform/SDKID.h"
#include "game/store/AdsNullPlatform.h"
#include "game/store/SDKLocalData.h"

namespace {

// Seconds after a closed video before the native layer hears that no ad is playing.
constexpr float kPlayingFlagDelay = 0.5f;

struct AdsState {
    // A base instance stands in from the start, so the readiness queries have an object to ask
    // before Init has run.
    std::unique_ptr<AdsPlatformBase> adsInstance = std::make_unique<AdsPlatformBase>();
    bool isInited = false;
    bool isPlayingInsertAd = false;
    bool isPlayingRewardAd = false;

    // Shared with the thread a platform reports a closed video on.
    std::mutex requestLock;
    // Held weakly so that this state does not keep a finished World's dispatcher alive; expiry is
    // also how CaptureMainThread notices that it needs a new one.
    std::weak_ptr<eng::Dispatcher> mainThreadSyncContext;
    eng::Delegate<void()> rewardAdCallback;
    std::string rewardAdSource;
};

AdsState& S() {
    static AdsState state;
    return state;
}

// Main thread: takes the running World's dispatcher when none is held or the World it came
// from is gone (a new World gets its rewards delivered too).
void CaptureMainThread() {
    AdsState& s = S();
    std::lock_guard lock(s.requestLock);
    if (!s.mainThreadSyncContext.expired()) return;
    if (eng::World* world = eng::World::Current()) s.mainThreadSyncContext = world->dispatcher();
}

// Runs on the main thread through the dispatcher. The playing flag is cleared even without a
// reward, otherwise the native layer would go on believing a video is playing. With haveReward
// set, the count rises even if the callback is empty.
void Grant(bool haveReward, eng::Delegate<void()> reward, const std::string& source) {
    Timer::SetTimeout(kPlayingFlagDelay, [] { AdsController::SetIsPlayingRewardAd(false); });
    if (!haveReward) return;
    if (reward) Timer::SetTimeout(0, std::move(reward));
    SDKLocalData::SetRewardAdShowedCount(SDKLocalData::RewardAdShowedCount() + 1);
    AdsPlatformBase::DebugLog("reward granted: " + source);
}

}  // namespace

void AdsController::Init() {
    AdsState& s = S();
    // InitMediationAds can run more than once, at start-up and on the native side's message; the
    // later calls end here and keep the platform in place.
    if (s.isInited) return;
    s.isInited = true;
    CaptureMainThread();
    InitAds(std::make_unique<AdsNullPlatform>());
}

void AdsController::InitAds(std::unique_ptr<AdsPlatformBase> platform) {
    // Missing identifiers are only logged and the platform is still installed. The splash
    // identifier is passed on below without being checked.
    if (SDKID::MediationRewardVideoId.empty() || SDKID::MediationInsertId.empty() ||
        SDKID::MediationBannerId.empty()) {
        eng::Log::Error(AdsPlatformBase::ColorLog("请在菜单栏【SDK】中检查各广告的ID"));
    }
    AdsState& s = S();
    s.adsInstance = std::move(platform);
    s.adsInstance->InitAdId(SDKID::MediationRewardVideoId, SDKID::MediationInsertId,
                            SDKID::MediationBannerId, SDKID::MediationSplashId);
    s.adsInstance->InitRewardAd();
    s.adsInstance->InitInsertAd();
    s.adsInstance->InitBanner();
}

void AdsController::PlayRewardAd(eng::Delegate<void()> callBack, std::string source) {
    CaptureMainThread();
    {
        // This block ends before OnCloseRewardAd is called because that method locks the same
        // mutex, which is not recursive; holding it across the call would deadlock.
        AdsState& s = S();
        std::lock_guard lock(s.requestLock);
        s.rewardAdCallback = std::move(callBack);
        s.rewardAdSource = std::move(source);
    }
    OnCloseRewardAd(true);
}

void AdsController::OnCloseRewardAd(bool haveReward) {
    AdsState& s = S();
    std::shared_ptr<eng::Dispatcher> mainThread;
    eng::Delegate<void()> reward;
    std::string source;
    {
        // The request is taken now: a second offer before the next frame has its own reward,
        // and no reward is granted twice.
        std::lock_guard lock(s.requestLock);
        // Locking the weak pointer keeps the dispatcher alive until the post below is done, even
        // if its World ends meanwhile.
        mainThread = s.mainThreadSyncContext.lock();
        reward = std::exchange(s.rewardAdCallback, nullptr);
        source = std::exchange(s.rewardAdSource, {});
    }
    // The request has already been taken out at this point, so without a World its reward is
    // dropped and does not wait for the next one.
    if (!mainThread) {
        eng::Log::Error(AdsPlatformBase::ColorLog("no running scene: the video of '" + source +
                                                  "' closed with nothing to deliver it to"));
        return;
    }
    mainThread->Post([haveReward, reward = std::move(reward), source = std::move(source)] {
        Grant(haveReward, reward, source);
    });
}

void AdsController::PlayInsertAd(const std::string&) {}

void AdsController::PlayNullInsertAd(const std::string&) {}

bool AdsController::IsRewardAdReady() {
    return S().adsInstance->IsRewardAdReady();
}

bool AdsController::IsInsertAdReady() {
    return S().adsInstance->IsInsertAdReady();
}

bool AdsController::IsBannerReady() {
    return S().adsInstance->IsBannerReady();
}

// The native layer knows a single flag for both formats, so it is sent the combined state: if a
// rewarded video ends while isPlayingInsertAd is true, it is still told true. These flags are
// outside the lock, so set them on the main thread.
void AdsController::SetIsPlayingRewardAd(bool value) {
    S().isPlayingRewardAd = value;
    NativeController::SetIsPlayingRewardAdOrInsertAd(GetIsPlayingRewardAdOrInsertAd());
}

void AdsController::SetIsPlayingInsertAd(bool value) {
    S().isPlayingInsertAd = value;
    NativeController::SetIsPlayingRewardAdOrInsertAd(GetIsPlayingRewardAdOrInsertAd());
}

bool AdsController::GetIsPlayingRewardAdOrInsertAd() {
    const AdsState& s = S();
    return s.isPlayingInsertAd || s.isPlayingRewardAd;
}
