/*
 * Drives NativeController and DeviceUtils against a recording host, which captures calls meant for
 * Android with their class, member, kind and arguments. A test scripts an answer, calls a getter,
 * and then compares both the returned value and the recorded calls. One test swaps in the plain
 * platform, which has to answer without touching the host at all. The version code test at the end
 * works on text alone and needs no fixture.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/ui/Screen.h"
#include "game/platform/CurrentBundleVersion.h"
#include "game/platform/DeviceUtils.h"
#include "game/platform/EngineData.h"
#include "game/platform/NativeController.h"
#include "tests/game/platform/SdkFixture.h"

namespace {

using Kind = eng::RecordingHost::Kind;

class NativeControllerTest : public test::SdkTest {};

TEST_F(NativeControllerTest, VibrationLengthsAndTheSwitch) {
    for (const VibrateType t :
         {VibrateType::Short, VibrateType::Medium, VibrateType::Long, VibrateType{7}}) {
        NativeController::PlayVibrate(t);
    }
    // The switch takes effect on the very next play: the fifth call below is silent, so the list
    // of lengths ends at four entries.
    EngineData::Instance().SetInt("VibratorEnable", 0);
    NativeController::PlayVibrate(VibrateType::Long);

    std::vector<eng::HostArgs> lengths;
    for (const auto& c : host->CallsOf("GameCallAndroid", "DoVibrator")) {
        EXPECT_EQ(c.kind, Kind::Static);
        lengths.push_back(c.args);
    }
    EXPECT_EQ(lengths, (std::vector<eng::HostArgs>{{30}, {100}, {500}, {0}}))
        << "an unknown type still calls the host, for 0 ms; switched off, nothing is called";
}

TEST_F(NativeControllerTest, AndroidFactsComeFromTheToolsClassByName) {
    // Pairs the member name the host must see with the getter that should reach it. The names
    // differ in two rows: GetDeviceBrand reads GetPhoneBrand, and GetDeviceModel reads
    // GetPhoneModel.
    struct Fact {
        const char* member;
        std::function<std::string()> read;
    };
    const Fact facts[] = {
        {"GetDeviceManu", NativeController::GetDeviceManu},
        {"GetDeviceBoard", NativeController::GetDeviceBoard},
        {"GetPhoneBrand", NativeController::GetDeviceBrand},
        {"GetPhoneModel", NativeController::GetDeviceModel},
        {"GetNetwork", NativeController::GetNetwork},
        {"GetCountry", NativeController::GetCountry},
        {"GetProvider", NativeController::GetProvider},
        {"GetLanguage", NativeController::GetLanguage},
    };
    for (const Fact& f : facts) {
        // The answer carries the member's own name, so a getter wired to the wrong member would
        // return a visibly different text.
        host->Answer("GameCallAndroid", f.member, std::string("answer of ") + f.member);
        EXPECT_EQ(f.read(), std::string("answer of ") + f.member);
        ASSERT_EQ(host->CallsOf("GameCallAndroid", f.member).size(), 1u) << f.member;
    }
    host->Answer("GameCallAndroid", "IsTablet", true);
    host->Answer("GameCallAndroid", "CanInitAds", false);
    EXPECT_TRUE(NativeController::GetIsTablet());
    EXPECT_FALSE(NativeController::CanInitAds());
    EXPECT_EQ(NativeController::GetDeviceId(), "") << "no id is read on Android";
    EXPECT_TRUE(NativeController::GetAuthorizationState());
}

TEST_F(NativeControllerTest, AdFlagsGoToTheRunningActivity) {
    NativeController::SetIsPlayingRewardAdOrInsertAd(true);
    NativeController::SetIsRemovedSpAd(false);
    NativeController::SetIsPaying(true);  // no host call on Android

    ASSERT_EQ(host->calls().size(), 3u) << "the activity is read once, then reused";
    // The order matters: the field read comes first because the two method calls are made on the
    // object it returns.
    EXPECT_EQ(host->calls()[0].kind, Kind::Field);
    EXPECT_EQ(host->calls()[0].member, "currentActivity");
    EXPECT_EQ(host->calls()[1].kind, Kind::Method);
    EXPECT_EQ(host->calls()[1].member, "IsPlayingRewardAdOrInsertAd");
    EXPECT_EQ(host->calls()[1].args, eng::HostArgs{true});
    EXPECT_EQ(host->calls()[2].member, "IsRemovedSpAd");
    EXPECT_EQ(host->calls()[2].args, eng::HostArgs{false});
}

TEST_F(NativeControllerTest, OnlyNotReachableIsOffline) {
    // The comparison is with the exact text "notReachable", so even "none" counts as connected and
    // gives 1 in the device data.
    for (const char* kind : {"wifi", "mobile", "none", "notReachable"}) {
        host->Answer("GameCallAndroid", "GetNetwork", std::string(kind));
        EXPECT_EQ(DeviceUtils::GetIsNetworkConnected(), std::string(kind) != "notReachable")
            << kind;
        EXPECT_EQ(DeviceUtils::GetDeviceData()["network"],
                  std::string(kind) == "notReachable" ? -1 : 1);
    }
}

TEST_F(NativeControllerTest, DeviceDataKeepsItsMemberOrder) {
    eng::Screen::SetSize(1080, 1920);
    host->Answer("GameCallAndroid", "GetPhoneModel", std::string("P7"));
    // ordered_json keeps the order of insertion. Plain nlohmann::json sorts members by name, so
    // the check below would say nothing about the order in which they were added.
    const nlohmann::ordered_json data = DeviceUtils::GetDeviceData();
    std::vector<std::string> keys;
    for (const auto& [key, value] : data.items()) keys.push_back(key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"deviceType", "deviceManu", "deviceBoard", "deviceBrand",
                                        "deviceModel", "height", "width", "buildVersion", "network",
                                        "mem", "country", "language", "provider"}));
    EXPECT_EQ(data["deviceType"], 2);
    EXPECT_EQ(data["deviceModel"], "P7");
    EXPECT_EQ(data["height"], 1920);
    EXPECT_EQ(data["width"], 1080);
    EXPECT_EQ(data["buildVersion"], CurrentBundleVersion::version);
    EXPECT_GE(data["mem"].get<int>(), 1) << "whole GiB rounded up";
}

TEST_F(NativeControllerTest, ThePlainPlatformAnswersFromTheEngine) {
    NativeController::SetPlatform(std::make_unique<NativePlatformBase>());
    eng::Screen::SetSize(1080, 1920);
    EXPECT_FALSE(NativeController::GetIsTablet()) << "16:9 is a phone";
    // 2048 / 1536 is about 1.33, while 1920 / 1080 is about 1.78; the squarer screen counts as a
    // tablet.
    eng::Screen::SetSize(1536, 2048);
    EXPECT_TRUE(NativeController::GetIsTablet());
    EXPECT_EQ(NativeController::GetCountry(), "China");
    EXPECT_EQ(NativeController::GetLanguage(), "en");
    EXPECT_TRUE(NativeController::CanInitAds());
    const std::string network = NativeController::GetNetwork();
    // The machine that runs the test may or may not have a network, so both answers pass.
    EXPECT_TRUE(network == "reachable" || network == "notReachable") << network;
    NativeController::PlayVibrate(VibrateType::Long);
    // This covers the vibration too: on this platform it must not reach the host.
    EXPECT_TRUE(host->calls().empty());
}

TEST(CurrentBundleVersion, CodeIsTheVersionWithoutDots) {
    // The digits are joined and read as decimal: "1.0.10" becomes "1010", and "0.1.0" becomes
    // "010", which is 10 and not octal 8.
    EXPECT_EQ(CurrentBundleVersion::VersionCode("1.0.10"), 1010);
    EXPECT_EQ(CurrentBundleVersion::VersionCode("1.0.5"), 105);
    EXPECT_EQ(CurrentBundleVersion::VersionCode("0.1.0"), 10);
    // The first two have no digits left once the dots are gone, the third has other characters,
    // and the last joins to 1099999999999, which exceeds 32 bits.
    for (const char* bad : {"", "...", "1.0-beta", "1.0.99999999999"}) {
        EXPECT_THROW(CurrentBundleVersion::VersionCode(bad), std::invalid_argument) << bad;
    }
    EXPECT_EQ(CurrentBundleVersion::GetBundleVersionCode(),
              CurrentBundleVersion::VersionCode(CurrentBundleVersion::version));
}

}  // namespace
