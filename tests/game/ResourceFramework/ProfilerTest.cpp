/*
 * Checks the text report of a tree of timers, how runs are counted and cleared, and the error for
 * stopping an idle timer. Counts and durations are set directly where exact output matters, since
 * measured times would vary.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/ResourceFramework/Profiler.h"
#include "tests/game/ResourceFramework/TestAccess.h"

namespace {

using ResourceFramework::Profiler;
using ResourceFramework::TestAccess;

TEST(Profiler, ReportsTimersDepthFirstInCreationOrder) {
    Profiler root = Profiler::Create("Load");
    Profiler& bundles = root.CreateChild("Bundles");
    Profiler& manifest = bundles.CreateChild("Manifest");
    root.CreateChild("Assets");
    // 125,000 ticks print as 12.50 ms, so 10,000 ticks make a millisecond; 0.0125 s is shown as
    // 0.01. Timers without runs print their name alone.
    TestAccess::SetRun(bundles, 3, 125'000);
    TestAccess::SetRun(manifest, 1, 600'000'000);

    EXPECT_EQ(root.ToString(),
              "\nLoad"
              "\n|--Bundles [Count: 3, Time: 12.50毫秒    0.01秒    0.0002分]"
              "\n|  |--Manifest [Count: 1, Time: 60000.00毫秒    60.00秒    1.0000分]"
              "\n|--Assets");
    EXPECT_EQ(bundles.ToString(),
              "\n|--Bundles [Count: 3, Time: 12.50毫秒    0.01秒    0.0002分]"
              "\n|  |--Manifest [Count: 1, Time: 60000.00毫秒    60.00秒    1.0000分]");
}

TEST(Profiler, CountsRunsAndResetsTheWholeTree) {
    Profiler root = Profiler::Create("Root");
    Profiler& child = root.CreateChild("Child");
    child.Begin();
    child.Stop();
    // Two runs are stopped but the count reads 1: Restart does not add to the earlier run.
    child.Restart();
    child.Stop();
    EXPECT_NE(root.ToString().find("Child [Count: 1, Time: "), std::string::npos);
    root.Begin();
    root.Stop();
    root.Reset();
    EXPECT_EQ(root.ToString(), "\nRoot\n|--Child");
}

TEST(Profiler, StoppingATimerThatIsNotRunningFails) {
    Profiler timer = Profiler::Create("Bundle");
    EXPECT_THROW(timer.Stop(), std::runtime_error);
    timer.Begin();
    timer.Stop();
    try {
        timer.Stop();
        // Reached only if the repeated stop is accepted.
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Profiler Stop error, repeat stop, name: Bundle");
    }
}

}  // namespace
