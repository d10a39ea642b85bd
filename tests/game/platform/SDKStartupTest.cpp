/*
 * Loads the SDK identifier settings and starts the SDK layer over a recording host, checking which
 * identifier set takes effect, how bad settings are reported and when the ad facade comes up.
 * Control runs from a settings file through Load into static per-store sets, then through InitIDs
 * into SDKID, which the rest of the game reads. Because these sets are static, a test has to load
 * them before it reads or compares them. The log is checked as closely as the values, since no
 * identifier may appear in it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/host/HostMessages.h"
#include "game/config/GlobalExcelData.h"
#include "game/platform/NativeCallGame.h"
#include "game/platform/SDKID.h"
#include "game/platform/SDKIDSettings.h"
#include "game/platform/SDKManager.h"
#include "game/store/AdsController.h"
#include "tests/game/platform/SdkFixture.h"

namespace {

class SDKStartupTest : public test::SdkTest {
  protected:
    std::filesystem::path WriteSettings(const std::string& text) {
        const auto file = dataDir().path() / "sdk.json";
        // The temporary stream closes at the end of this statement, so the text is complete on
        // disk before the path is returned. Each call replaces the previous content.
        std::ofstream(file) << text;
        return file;
    }

    // True when any identifier of the shipped sets appears in the log.
    bool LoggedAnIdentifier() const {
        for (const auto& f : SDKID_Android_Overseas::Fields()) {
            // Empty identifiers are skipped because an empty text is contained in every message
            // and would prove nothing.
            if (!f.value->empty() && Logged(*f.value)) return true;
        }
        for (const auto& f : SDKID_IOS_Overseas::Fields()) {
            if (!f.value->empty() && Logged(*f.value)) return true;
        }
        return false;
    }
};

TEST_F(SDKStartupTest, TheShippedSettingsSelectTheAndroidOverseasSet) {
    ASSERT_TRUE(SDKIDSettings::Load(SDKIDSettings::DefaultFile()));
    SDKID::InitIDs();
    const auto from = SDKID_Android_Overseas::Fields();
    const auto to = SDKID::Fields();
    for (std::size_t i = 0; i < to.size(); ++i) {
        // Fields are paired by index, so both sets must list them in the same order.
        EXPECT_EQ(*to[i].value, *from[i].value) << to[i].name;
        // This checks both directions: AttributionAppId must be empty and every other field must
        // be filled.
        EXPECT_EQ(to[i].value->empty(), std::string(to[i].name) == "AttributionAppId")
            << to[i].name;
    }
    EXPECT_EQ(SDKID::ProjectId.size(), 32u);
    EXPECT_EQ(SDKID::MediationRewardVideoId.size(), 32u);
    EXPECT_EQ(SDKID_IOS_Overseas::AttributionAppId.size(), 10u);
    for (const auto& f : SDKID_IOS_Chinese::Fields()) {
        EXPECT_EQ(f.value->empty(), std::string(f.name) != "AttributionDevKey") << f.name;
    }
    EXPECT_EQ(SDKLastPlatform::platform, "SDKID_Android_Overseas");
    EXPECT_FALSE(LoggedAnIdentifier());
}

TEST_F(SDKStartupTest, BadSettingsAreNamedWithoutTheirValues) {
    ASSERT_TRUE(SDKIDSettings::Load(SDKIDSettings::DefaultFile()));
    // A copy is taken now because the failing loads below empty the set it comes from.
    const std::string secret = SDKID_Android_Overseas::ProjectId;

    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"{\"SDKID_Android_Overseas\": {\"ProjectId\": \"" + secret + "\"", "not valid JSON"},
        {"[1]", "the top level is not an object"},
        {"{\"SDKID_Android_Overseas\": {\"ProjectId\": 5}}",
         "SDKID_Android_Overseas.ProjectId is not text"},
        {"{}", "the set SDKID_IOS_Chinese is missing"},
    };
    for (const auto& c : cases) {
        // Without clearing, a message from an earlier case could satisfy the checks of this one.
        log().Clear();
        const auto file = WriteSettings(c.text);
        EXPECT_FALSE(SDKIDSettings::Load(file)) << c.text;
        EXPECT_TRUE(Logged(file.string(), eng::LogLevel::Error)) << c.text;
        EXPECT_TRUE(Logged(c.error, eng::LogLevel::Error)) << c.text;
        EXPECT_FALSE(Logged(secret)) << c.text;
        // The good load at the top had filled this field, so finding it empty shows that a
        // rejected file also discards earlier values.
        EXPECT_TRUE(SDKID_Android_Overseas::MediationRewardVideoId.empty());
    }
    EXPECT_FALSE(SDKIDSettings::Load(dataDir().path() / "absent.json"));
    EXPECT_TRUE(Logged("absent.json: cannot be read", eng::LogLevel::Error));
}

// The only test of this program that initialises the ad facade: it must start uninitialised.
TEST_F(SDKStartupTest, AdsWaitForTheNativeSideWhenItDoesNotAllowThemAtStart) {
    world().CreateNode(std::string(NativeCallGame::kObjectName)).AddComponent<NativeCallGame>();
    // Replaces the fixture's default answer of true, and must do so before InitSDK asks.
    host->Answer("GameCallAndroid", "CanInitAds", false);
    SDKManager::InitSDK();
    EXPECT_FALSE(GlobalExcelData::constantExcelData.items.empty()) << "the tables are loaded";
    EXPECT_TRUE(Logged("初始化SDKID"));
    EXPECT_EQ(SDKID::MediationBannerId, SDKID_Android_Overseas::MediationBannerId);
    // The equality above would also hold for two empty texts, so the value is checked for content
    // as well.
    EXPECT_FALSE(SDKID::MediationBannerId.empty());
    EXPECT_FALSE(AdsController::IsRewardAdReady()) << "the facade is not initialised";

    eng::HostMessages::Send(std::string(NativeCallGame::kObjectName), "InitAdsMethod");
    RunFrames(1);
    EXPECT_FALSE(AdsController::IsRewardAdReady()) << "the native side still says no";

    host->Answer("GameCallAndroid", "CanInitAds", true);
    eng::HostMessages::Send(std::string(NativeCallGame::kObjectName), "InitAdsMethod");
    RunFrames(1);
    EXPECT_TRUE(AdsController::IsRewardAdReady());
    // One question comes from InitSDK and one from each of the two messages: the answer is asked
    // for again every time, not remembered.
    EXPECT_EQ(host->CallsOf("GameCallAndroid", "CanInitAds").size(), 3u);
    EXPECT_FALSE(Logged("请在菜单栏【SDK】中检查各广告的ID")) << "the shipped ids are complete";
    EXPECT_FALSE(LoggedAnIdentifier());
}

}  // namespace
