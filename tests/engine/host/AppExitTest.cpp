/*
 * Checks the two sides of ending a run: what EndRun tells behaviours before the world quits, and
 * how StopSignals catches stop requests from the system. The signal tests work on handlers that
 * belong to the whole process, so they also check that these are put back.
 */
#include <gtest/gtest.h>

#include <csignal>

#include "engine/core/Behaviour.h"
#include "engine/host/AppExit.h"
#include "tests/support/WorldFixture.h"

namespace {

struct FocusJournal : eng::Behaviour {
    std::vector<std::string>* j = nullptr;
    void OnApplicationFocus(bool focused) override {
        // The suffix notes whether a quit had been requested when the call came, so a bare "lost"
        // proves that the focus loss was delivered first.
        j->push_back(std::string(focused ? "gained" : "lost") +
                     (world().quitRequested() ? " after quit" : ""));
    }
};

class AppExitTest : public test::WorldTest {
  protected:
    std::vector<std::string> j;
};

TEST_F(AppExitTest, EndingARunDeliversAFocusLossBeforeTheQuit) {
    world().CreateNode("saver").AddComponent<FocusJournal>().j = &j;
    RunFrames(1);
    eng::EndRun(world());
    EXPECT_EQ(j, std::vector<std::string>{"lost"});
    EXPECT_TRUE(world().quitRequested());
}

TEST_F(AppExitTest, EndingAnUnfocusedRunStillDeliversAFocusLoss) {
    world().CreateNode("saver").AddComponent<FocusJournal>().j = &j;
    world().SetFocus(false);
    world().SetFocus(false);
    eng::EndRun(world());
    // The first SetFocus gives one loss, the repeated call gives none, and EndRun gives the
    // second.
    EXPECT_EQ(j, (std::vector<std::string>{"lost", "lost"})) << "no focus gain in between";
}

TEST(StopSignals, RecordsTheSignalInsteadOfDyingAndRestoresHandlers) {
    struct sigaction before {};
    // With a null new action this only reads the current handler.
    sigaction(SIGTERM, nullptr, &before);
    {
        eng::StopSignals signals;
        EXPECT_EQ(eng::StopSignals::Received(), 0);
        std::raise(SIGTERM);
        // Reaching this line at all shows that the signal was recorded and did not end the
        // process.
        EXPECT_EQ(eng::StopSignals::Received(), SIGTERM);
    }
    struct sigaction after {};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

TEST(StopSignals, ASecondSignalEndsTheProcess) {
    // The statement runs in a child process, so its death doesn't end the test run. The exit with
    // 0 is reached only if the second signal is survived, which fails the expectation.
    EXPECT_EXIT(
        {
            eng::StopSignals signals;
            std::raise(SIGINT);
            std::raise(SIGINT);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGINT), "");
}

}  // namespace
