/*
 * Runs the app as a child process once per signal and expects an ordinary exit with the summary
 * line printed.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>
#include <string>

#include "tests/app/ChildRun.h"
#include "tests/support/TempDir.h"

namespace {

TEST(QuitSignal, TermAndIntEndTheRunThroughTheQuitPath) {
    for (int signal : {SIGTERM, SIGINT}) {
        test::TempDir data;
        test::ChildLaunch launch;
        launch.args = {"--headless", "--seconds", "100000", "--data-dir", data.str() + "/user"};
        launch.signal = signal;
        launch.timeoutSeconds = 30;
        const test::ChildOutcome run = test::RunChild(launch);
        // A signal left to its default action would end the child and show up here instead of 0.
        EXPECT_EQ(run.killedBy, 0) << strsignal(signal);
        EXPECT_EQ(run.exitCode, 0) << strsignal(signal);
        EXPECT_NE(run.out.find("vorella: frames="), std::string::npos) << run.out;
    }
}

}  // namespace
