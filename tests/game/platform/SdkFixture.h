#pragma once

#include <memory>
#include <string>

#include "engine/host/Host.h"
#include "engine/host/HostMessages.h"
#include "engine/host/RecordingHost.h"
#include "engine/storage/Preferences.h"
#include "game/core/GameHooks.h"
#include "game/foundation/Timer.h"
#include "game/platform/AndroidNativePlatform.h"
#include "game/platform/EngineData.h"
#include "game/platform/NativeController.h"
#include "tests/support/WorldFixture.h"

namespace test {

// The SDK layer as the game meets it: the Android platform over a recording host that answers
// like a phone on wifi (each device fact is its method's name without "Get"), preferences
// in the temporary user data folder, host messages delivered to this world, no timers left from
// another test, and the game's hooks connected as at start-up.
class SdkTest : public WorldTest {
  protected:
    SdkTest() : host(std::make_shared<eng::RecordingHost>()) {
        for (const char* fact :
             {"GetDeviceManu", "GetDeviceBoard", "GetPhoneBrand", "GetPhoneModel",
              "GetBuildVersion", "GetCountry", "GetProvider", "GetLanguage"}) {
            host->Answer("GameCallAndroid", fact, std::string(fact).substr(3));
        }
        host->Answer("GameCallAndroid", "GetNetwork", std::string("wifi"));
        host->Answer("GameCallAndroid", "IsTablet", false);
        host->Answer("GameCallAndroid", "CanInitAds", true);
        eng::HostBridge::Install(host);
        eng::HostMessages::Attach(world().dispatcher());
        NativeController::SetPlatform(std::make_unique<AndroidNativePlatform>());
        Timer::ClearTimers();
        ConnectGameHooks();
    }
    ~SdkTest() override {
        NativeController::SetPlatform(nullptr);
        eng::HostMessages::Attach(nullptr);
        eng::HostBridge::Install(nullptr);
    }

    std::filesystem::path PrefsFile() const { return dataDir().path() / EngineData::kFileName; }
    // The preferences as the file holds them, as the next run reads them.
    std::unique_ptr<eng::Preferences> Stored() const {
        return std::make_unique<eng::Preferences>(PrefsFile());
    }

    std::shared_ptr<eng::RecordingHost> host;
};

}  // namespace test
