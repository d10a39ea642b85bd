/*
 * Drives the ad facade through rewards, interstitials, banners and initialisation, and checks what
 * each leaves behind: callbacks, stored counters, the count event and calls to the host. A reward
 * is asynchronous: PlayRewardAd returns first, a later frame counts the ad and runs the callback,
 * and the host is told afterwards. Tests therefore run frames between asking and checking. The
 * facade and its banner flag are static, so they outlive a single test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "game/foundation/EventCenter.h"
#include "game/store/AdsController.h"
#include "game/store/AdsNullPlatform.h"
#include "game/store/SDKLocalData.h"
#include "tests/game/platform/SdkFixture.h"

namespace {

// An empty behaviour that serves as the owner of a bound callback, so that destroying its node
// ends the callback's target.
struct Panel : eng::Behaviour {};

class AdsControllerTest : public test::SdkTest {
  protected:
    AdsControllerTest() {
        EventCenter::AddListener(AdsEvent::广告次数变化, this, &AdsControllerTest::OnCountChanged);
    }
    ~AdsControllerTest() override {
        // The listener was registered with this fixture's address. If it stayed, a broadcast in a
        // later test would call into a destroyed object.
        EventCenter::RemoveListener(AdsEvent::广告次数变化, this,
                                    &AdsControllerTest::OnCountChanged);
    }
    void OnCountChanged() { ++countEvents; }

    int countEvents = 0;
};

TEST_F(AdsControllerTest, RewardRunsOnceOnALaterFrameAndIsCounted) {
    int granted = 0;
    // Starts at -1 so that the 0 expected below proves both that the handler ran and that nothing
    // had been granted by then.
    int grantedInHandler = -1;
    eng::Button& multiply = world().CreateNode("Bt_Multiply").AddComponent<eng::Button>();
    multiply.onClick.AddListener([&] {
        AdsController::PlayRewardAd([&] { ++granted; }, "PK结算翻倍");
        grantedInHandler = granted;
    });
    multiply.onClick.Invoke();
    EXPECT_EQ(grantedInHandler, 0) << "never inside the caller's own click handler";
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(SDKLocalData::RewardAdShowedCount(), 0);

    RunFrames(1);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(SDKLocalData::RewardAdShowedCount(), 1);
    EXPECT_EQ(countEvents, 1);

    RunFor(1.0f);
    EXPECT_EQ(granted, 1) << "exactly once";
    // Stored opens the preferences file anew, so this sees what was saved and not just the value
    // in memory.
    EXPECT_EQ(Stored()->GetInt("RewardAdShowedCount"), 1) << "the counter is in the file";

    // Half a second after the close, the native side hears that no ad plays any more.
    const auto flags = host->CallsOf("CustomGameActivity", "IsPlayingRewardAdOrInsertAd");
    // Only the end of the ad is reported on this path: one call carrying false, with no earlier
    // call carrying true.
    ASSERT_EQ(flags.size(), 1u);
    EXPECT_EQ(flags[0].args, eng::HostArgs{false});
}

TEST_F(AdsControllerTest, TwoOffersBeforeTheNextFrameEachGetTheirOwnReward) {
    int first = 0, second = 0;
    AdsController::PlayRewardAd([&] { ++first; }, "钻石不足激励");
    // Asked for while the first reward is still pending. The second request must neither replace
    // the first callback nor be dropped.
    AdsController::PlayRewardAd([&] { ++second; }, "PK跳关激励");
    RunFor(0.5f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(SDKLocalData::RewardAdShowedCount(), 2);
}

TEST_F(AdsControllerTest, AMissingOrGoneRewardGrantsNothingButIsCounted) {
    // A null callback with an empty label is accepted; it supplies the first of the two ads
    // counted at the end.
    AdsController::PlayRewardAd(nullptr, "");

    eng::Node& node = world().CreateNode("UiGetCoin");
    Panel& panel = node.AddComponent<Panel>();
    int granted = 0;
    // Bind ties the callback to the panel, so it is skipped once the panel is gone.
    AdsController::PlayRewardAd(eng::Delegate<void()>::Bind(&panel, [&] { ++granted; }),
                                "钻石不足激励");
    // Destroyed before any frame runs, while the reward is still pending.
    eng::Destroy(node);

    RunFor(0.5f);
    EXPECT_EQ(granted, 0) << "the panel closed before its reward arrived";
    EXPECT_EQ(SDKLocalData::RewardAdShowedCount(), 2);
}

TEST_F(AdsControllerTest, InterstitialsAndBannersChangeNothing) {
    for (const char* label : {"换装保存按钮插屏", ""}) AdsController::PlayInsertAd(label);
    for (const char* label :
         {"PK失败钻石跳关插屏", "PK失败返回主页插屏", "PK失败再来一次插屏", "PK胜利结算插屏"}) {
        AdsController::PlayNullInsertAd(label);
    }
    AdsController::ShowBanner();
    // One second is longer than the half second after which a reward ad notifies the host, so a
    // late call would show up here.
    RunFor(1.0f);

    EXPECT_FALSE(std::filesystem::exists(PrefsFile())) << "no counter was written";
    EXPECT_EQ(SDKLocalData::IntsertAdShowedCount(), 0);
    EXPECT_EQ(countEvents, 0);
    EXPECT_TRUE(host->calls().empty());
    EXPECT_FALSE(AdsController::isAutoShowBanner);
    EXPECT_FALSE(AdsController::CanPlayInsertAd());
    EXPECT_FLOAT_EQ(AdsController::GetInsertAdInterval(), 60.0f);
}

TEST_F(AdsControllerTest, InitPutsTheNullPlatformBehindTheFacadeOnce) {
    // Holds only while nothing in the process has called Init, because the facade keeps its
    // platform between tests.
    EXPECT_FALSE(AdsController::IsRewardAdReady()) << "the plain platform has nothing ready";
    AdsController::Init();
    EXPECT_TRUE(AdsController::IsRewardAdReady());
    EXPECT_TRUE(AdsController::IsInsertAdReady());
    EXPECT_TRUE(AdsController::IsBannerReady());
    // No identifiers were loaded in this test: the facade says so, in the ad log's colours.
    EXPECT_TRUE(
        Logged("<color=#DE900Aff>请在菜单栏【SDK】中检查各广告的ID</color>", eng::LogLevel::Error));

    // The first Init logged an error; clearing it makes the count below speak for the second call
    // alone.
    log().Clear();
    AdsController::Init();
    EXPECT_EQ(log().Count(eng::LogLevel::Error), 0u) << "a second Init does nothing";
}

TEST_F(AdsControllerTest, OnlyThePlainPlatformTouchesTheBannerFlag) {
    AdsPlatformBase plain;
    plain.ShowBanner();
    EXPECT_TRUE(AdsController::isAutoShowBanner);
    AdsNullPlatform null;
    // The flag is true at this point, so it would change if the null platform wrote to it.
    null.HideBanner();
    EXPECT_TRUE(AdsController::isAutoShowBanner);
    // Also leaves the static flag false, the value the interstitial and banner test expects to
    // find.
    plain.HideBanner();
    EXPECT_FALSE(AdsController::isAutoShowBanner);

    int calls = 0;
    null.PlayRewardAd([&](bool) { ++calls; }, "x");
    // Set beforehand so that the false read below shows that PlayRewardAd resets it. Neither
    // platform runs the callback itself.
    plain.haveReward = true;
    plain.PlayRewardAd([&](bool) { ++calls; }, "y");
    EXPECT_EQ(plain.videoSceneId, "y");
    EXPECT_FALSE(plain.haveReward);
    EXPECT_EQ(calls, 0);
}

}  // namespace
