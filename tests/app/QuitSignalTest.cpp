#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/TempDir.h"

extern char** environ;

namespace {

// True once `pid` has a handler for `signal` (the caught-signals mask in /proc).
bool Catches(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) != 0) continue;
        const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
        return (mask >> (signal - 1)) & 1;
    }
    return false;
}

struct Outcome {
    int exitCode = -1;
    int killedBy = 0;
    std::string out;
};

// Starts a long headless run, sends `signal` once it is handled, and collects the outcome.
// Bounded: a run that does not end within the limit is killed and reported.
Outcome StopWith(int signal) {
    test::TempDir data;
    const std::string outPath = data.str() + "/stdout.txt";
    std::vector<std::string> args{VORELLA_EXE, "--headless", "--seconds",
                                  "100000",    "--data-dir", data.str() + "/user"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT, 0600);
    pid_t pid = 0;
    Outcome run;
    const int rc = posix_spawn(&pid, VORELLA_EXE, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return run;

    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (!Catches(pid, signal) && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(pid, signal);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.killedBy = WTERMSIG(status);
    std::ifstream in(outPath);
    std::stringstream text;
    text << in.rdbuf();
    run.out = text.str();
    return run;
}

TEST(QuitSignal, TermAndIntEndTheRunThroughTheQuitPath) {
    for (int signal : {SIGTERM, SIGINT}) {
        const Outcome run = StopWith(signal);
        EXPECT_EQ(run.killedBy, 0) << strsignal(signal);
        EXPECT_EQ(run.exitCode, 0) << strsignal(signal);
        EXPECT_NE(run.out.find("vorella: frames="), std::string::npos) << run.out;
    }
}

}  // namespace
