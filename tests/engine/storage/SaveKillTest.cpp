// A real process killed with SIGKILL at random moments while it saves: every file it leaves
// behind loads, and holds the last save it finished or the one it was writing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/storage/SaveStore.h"
#include "tests/support/TempDir.h"

namespace {

constexpr const char* kFile = "GlobleData/Main.save";

// Save number n: sizes change from save to save, and every key depends on n.
eng::SaveValues Payload(int n) {
    eng::SaveValues v{{"n", n}};
    for (int k = 0; k < 100; ++k) {
        v.emplace("key" + std::to_string(k),
                  eng::IntList(static_cast<std::size_t>((n + k) % 9), n));
    }
    v.emplace("name", std::string(static_cast<std::size_t>(n % 300), 'x'));
    return v;
}

constexpr int kReady = -1;

// Saves n + 1, n + 2, ... until killed, reporting kReady and then each finished save on `report`.
[[noreturn]] void SaveForever(const std::filesystem::path& folder, int n, int report) {
    eng::SaveStore store(folder);
    if (write(report, &kReady, sizeof kReady) != sizeof kReady) _exit(4);
    for (int i = 0; i < 100000; ++i) {
        ++n;
        if (!store.StoreValues(kFile, Payload(n))) _exit(3);
        if (write(report, &n, sizeof n) != sizeof n) _exit(4);
    }
    _exit(0);
}

TEST(SaveStore, SurvivesBeingKilledWhileSaving) {
    eng::Log::SetStderr(false);
    test::TempDir dir;
    std::mt19937 rng(2024);
    int stored = 0;  // what the folder holds after the last kill
    int finished = 0;
    // The kill comes after a random part of a few saves' worth of time. A save takes about
    // 0.2 ms, 2 ms under the sanitizers and far more on a loaded machine, so the window adapts:
    // it widens after a round in which no save finished and narrows after one with many.
    std::uint32_t windowMicros = 5000;
    for (int round = 0; finished < 200 && round < 2000; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveForever(dir.path(), stored, fds[1]);
        }
        close(fds[1]);
        int ready = 0;
        ASSERT_EQ(read(fds[0], &ready, sizeof ready), static_cast<ssize_t>(sizeof ready));
        ASSERT_EQ(ready, kReady);
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % windowMicros));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process failed on its own";

        int acknowledged = stored;
        int finishedNow = 0;
        for (int n = 0; read(fds[0], &n, sizeof n) == sizeof n;) {
            acknowledged = n;
            ++finishedNow;
        }
        close(fds[0]);
        finished += finishedNow;
        if (finishedNow == 0) windowMicros = std::min<std::uint32_t>(windowMicros * 2, 400000);
        if (finishedNow > 8) windowMicros = std::max<std::uint32_t>(windowMicros / 2, 1000);

        eng::LogCapture log;
        eng::SaveStore store(dir.path());
        const eng::SaveValues found = store.LoadValues(kFile);
        ASSERT_EQ(log.Count(eng::LogLevel::Error), 0u) << "round " << round;
        if (found.empty()) {
            ASSERT_EQ(acknowledged, 0) << "round " << round;
            continue;
        }
        const int n = std::get<int>(found.at("n"));
        ASSERT_TRUE(n == acknowledged || n == acknowledged + 1)
            << "round " << round << ": found save " << n << ", last finished " << acknowledged;
        ASSERT_EQ(found, Payload(n)) << "round " << round;
        stored = n;
    }
    EXPECT_GE(finished, 200);
    eng::Log::SetStderr(true);
}

}  // namespace
