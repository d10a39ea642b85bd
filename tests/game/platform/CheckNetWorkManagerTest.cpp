/*
 * Runs the network watcher on a simulated clock and counts how often it asks the host for the
 * network kind. The scripted answer decides whether the no-network panel is shown, hidden or never
 * built. An answer stays in force until the next one replaces it, so a test sets it before running
 * past the check that should see it.
 */
#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/LooseFileSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiRegistration.h"
#include "game/config/DataFolder.h"
#include "game/platform/CheckNetWorkManager.h"
#include "game/ui/NetWorkPanel.h"
#include "game/ui/PanelRegistration.h"
#include "game/ui/UiManager.h"
#include "tests/game/platform/SdkFixture.h"

namespace {

// The watcher over the real no-network panel, in a main canvas with its UiManager.
class CheckNetWorkManagerTest : public test::SdkTest {
  protected:
    // Both registrations come before the manager is used, so that the panel's components are known
    // when it is loaded.
    CheckNetWorkManagerTest() {
        eng::RegisterUiComponents(eng::ComponentRegistry::Instance());
        RegisterPanelComponents(eng::ComponentRegistry::Instance());
        eng::Screen::SetSize(1080, 1920);
        eng::Node& canvas = eng::CreateCanvas(world(), "Canvas", 0, 0);
        // The canvas is inactive while the manager gets its assets and NotClick, so both are in
        // place when it turns active.
        canvas.SetActive(false);
        UiManager& manager = canvas.AddComponent<UiManager>();
        manager.assets = std::make_shared<eng::LooseFileSource>(DataFolder() / "Loose");
        manager.NotClick = &canvas.AddChild("NotClick");
        canvas.SetActive(true);
    }

    std::size_t Checks() const { return host->CallsOf("GameCallAndroid", "GetNetwork").size(); }
    void Network(const char* kind) {
        // The type of the answer matters: a std::string is a network kind, while the int 5 in the
        // last test makes the check fail.
        host->Answer("GameCallAndroid", "GetNetwork", std::string(kind));
    }
    // False both for a hidden panel and for one never built; tests that care about the difference
    // look at _ins.
    bool PanelShown() const {
        NetWorkPanel* panel = NetWorkPanel::_ins.get();
        return panel && panel->node().activeInHierarchy();
    }
};

TEST_F(CheckNetWorkManagerTest, ChecksAfterAThirdOfASecondThenEveryFourSeconds) {
    CheckNetWorkManager::Instance()->Init();
    Network("notReachable");
    RunFor(0.25f);
    EXPECT_EQ(Checks(), 0u);
    EXPECT_EQ(NetWorkPanel::_ins.get(), nullptr) << "loaded by the first check";
    RunFor(0.1f);
    EXPECT_EQ(Checks(), 1u);
    EXPECT_TRUE(PanelShown());

    Network("none");
    // 0.35 + 3.9 = 4.25 s, just short of the second check at about 4.33 s; the next 0.1 s passes
    // it.
    RunFor(3.9f);
    EXPECT_TRUE(PanelShown()) << "not checked again yet";
    RunFor(0.1f);
    EXPECT_EQ(Checks(), 2u);
    EXPECT_FALSE(PanelShown()) << "a kind the host cannot name still counts as connected";
}

TEST_F(CheckNetWorkManagerTest, WhileConnectedThePanelIsNeverBuilt) {
    CheckNetWorkManager::Instance()->Init();
    Network("wifi");
    RunFor(8.5f);
    // Checks fall at about 0.33, 4.33 and 8.33 s, so 8.5 s holds three.
    EXPECT_EQ(Checks(), 3u);
    EXPECT_EQ(NetWorkPanel::_ins.get(), nullptr) << "nothing to hide, so nothing is loaded";
}

TEST_F(CheckNetWorkManagerTest, AFailedCheckDoesNotStopTheWatcher) {
    CheckNetWorkManager::Instance()->Init();
    host->Answer("GameCallAndroid", "GetNetwork", 5);
    RunFor(0.35f);
    EXPECT_TRUE(Logged("GameCallAndroid.GetNetwork returned int", eng::LogLevel::Error));
    Network("notReachable");
    RunFor(8.0f);
    // The failed check counts too: one by 0.35 s and two more by 8.35 s, so the failure neither
    // ends nor delays the schedule.
    EXPECT_EQ(Checks(), 3u);
    EXPECT_TRUE(PanelShown());
}

}  // namespace
