/*
 * Checks what a GameConfig sets up when it wakes, and the debug console that comes with it. Each
 * test places a config with a run mode and a clip flag, then looks at the log filter and searches
 * the world for the console node. The console tests go on from there with logged lines, key
 * presses and taps at reference coordinates. The log filter, the content folder variable and the
 * native platform are process-wide, so the tests set or restore them around their own use.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRegistration.h"
#include "game/core/CoreRegistration.h"
#include "game/core/DebugConsole.h"
#include "game/core/GameConfig.h"
#include "game/platform/NativeController.h"
#include "game/platform/SDKDebugManager.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

class GameConfigTest : public test::UiTest {
  protected:
    GameConfigTest() {
        eng::RegisterUiComponents(eng::ComponentRegistry::Instance());
        RegisterCoreComponents(eng::ComponentRegistry::Instance());
    }
    // The config has already taken effect when this returns: callers read the filter and look for
    // the console without running a frame first.
    GameConfig& Place(RunMode mode, bool clip) {
        eng::Node& n = world().CreateNode("GameConfig");
        n.SetActive(false);  // the scene sets the fields before the object wakes
        auto& config = n.AddComponent<GameConfig>();
        config.runMode = mode;
        config.isClipPackage = clip;
        n.SetActive(true);
        return config;
    }
};

TEST_F(GameConfigTest, RunModeSetsTheLogFilterAndTheConsole) {
    struct Case {
        RunMode mode;
        bool clip;
        eng::LogLevel filter;
        bool console;
    };
    // The console needs both Debug and a package that is not a clip. The case with a console
    // stands last because the console is a sibling of the config, so destroying the config's node
    // does not take it along as a child would be.
    const Case cases[] = {
        {RunMode::Release, false, eng::LogLevel::Error, false},
        {RunMode::Release, true, eng::LogLevel::Error, false},
        {RunMode::Debug, true, eng::LogLevel::Message, false},
        {RunMode::Debug, false, eng::LogLevel::Message, true},
    };
    for (const Case& c : cases) {
        // Warning is expected by none of the cases, so a mode that left the filter alone would be
        // noticed.
        eng::Log::SetFilter(eng::LogLevel::Warning);
        GameConfig& config = Place(c.mode, c.clip);
        EXPECT_EQ(eng::Log::Filter(), c.filter);
        eng::Node* console = world().Find("DebugConsole");
        EXPECT_EQ(console != nullptr, c.console) << static_cast<int>(c.mode) << c.clip;
        if (console) {
            EXPECT_EQ(console->parent(), config.node().parent()) << "a sibling of the config";
            EXPECT_NE(console->GetComponent<DebugConsole>(), nullptr);
        }
        eng::Destroy(config.node());
        RunFrames(1);
    }
}

TEST_F(GameConfigTest, AMissingConsoleTemplateIsLoggedAndTheGameGoesOn) {
    // Points the content folder at the test's own data folder, which has no console template. The
    // variable is set only around Place, so the template has to be looked up while the config
    // wakes.
    setenv("VORELLA_CONTENT_DIR", dataDir().str().c_str(), 1);
    Place(RunMode::Debug, false);
    unsetenv("VORELLA_CONTENT_DIR");
    EXPECT_TRUE(Logged("DebugConsole.json", eng::LogLevel::Error));
    EXPECT_EQ(world().Find("DebugConsole"), nullptr);
    RunFrames(2);
}

TEST_F(GameConfigTest, TheConsoleListsTheNewestLinesAndTogglesByKeyAndButton) {
    Place(RunMode::Debug, false);
    auto* console = world().Find("DebugConsole")->GetComponent<DebugConsole>();
    ASSERT_NE(console, nullptr);
    // With the warning and the error, at least 232 lines arrive, so the list must drop its oldest
    // to stay at kKeptLines. Debug mode lets plain messages through the filter, which is why they
    // count.
    for (int i = 0; i < 230; ++i) eng::Log::Message("line " + std::to_string(i));
    eng::Log::Warning("a warning\nover two lines");
    eng::Log::Error("an error");
    EXPECT_EQ(console->Entries().size(), DebugConsole::kKeptLines);
    EXPECT_EQ(console->Entries().back().text, "an error");
    EXPECT_FALSE(console->panelShown());

    ui->input().PushKey("`");
    RunFrames(1);
    ASSERT_TRUE(console->panelShown());
    const eng::Node* panel = world().Find("DebugConsole/Panel");
    // Counts from the bottom: 1 is Line(kShownLines - 1), which shows the newest entry.
    const auto last = [&](int fromEnd) {
        return panel->Find("Lines/Line" + std::to_string(DebugConsole::kShownLines - fromEnd))
            ->GetComponent<eng::Text>();
    };
    EXPECT_EQ(last(1)->text, "[error] an error");
    // The line break is shown as a space, so one entry keeps to one line of the panel.
    EXPECT_EQ(last(2)->text, "[warning] a warning over two lines");
    EXPECT_EQ(last(3)->text, "[message] line 229");
    EXPECT_NE(last(1)->color.g, last(3)->color.g) << "coloured by level";

    // The corner button: top right, 12 reference pixels in, 110 x 64.
    Tap({540 - 12 - 55, 960 - 12 - 32});
    // The tap lands at (473, 916), the middle of the button: 540 and 960 are the right and top
    // edges, less the 12 margin and half of 110 and 64.
    EXPECT_FALSE(console->panelShown());
    Tap({0, 700});
    EXPECT_FALSE(console->panelShown()) << "only the button toggles";
}

TEST_F(GameConfigTest, TheSdkButtonOpensTheSdkDebugPanelOnce) {
    NativeController::SetPlatform(std::make_unique<NativePlatformBase>());
    Place(RunMode::Debug, false);
    // Left of the LOG button, the same size.
    Tap({540 - 134 - 55, 960 - 12 - 32});
    // The LOG button takes up 12 to 122 from the right edge, so an offset of 134 leaves another
    // gap of 12. The tap's x is 540 - 134 - 55 = 351.
    ASSERT_NE(world().Find("DebugConsole/SDKDebugPanel"), nullptr);
    // Invoking the handler directly does not depend on what the open panel now covers.
    world().Find("DebugConsole/Sdk")->GetComponent<eng::Button>()->onClick.Invoke();
    const eng::Node* console = world().Find("DebugConsole");
    int panels = 0;
    for (const auto& child : console->children()) panels += child->name() == "SDKDebugPanel";
    EXPECT_EQ(panels, 1) << "a second press leaves the open panel alone";
    EXPECT_NE(world().Find("DebugConsole/SDKDebugPanel")->GetComponent<SDKDebugManager>(), nullptr);
    // The platform is shared by the whole process, so it is taken out again for later tests.
    NativeController::SetPlatform(nullptr);
}

}  // namespace
