// A save or a removal interrupted after any single file operation, with any part of what was in
// flight lost or kept, must leave on the next start exactly the old content or the new one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/SaveStore.h"
#include "tests/engine/storage/SimulatedFiles.h"

namespace {

using eng::SaveValues;
using test::Crash;
using test::SimulatedFiles;

constexpr const char* kFile = "Slot/Main.save";

// The content of save number n (n = 0: the file before any save).
SaveValues Generation(int n) {
    return {{"n", n}, {"name", std::string(n * 7 + 1, 'a' + n % 26)}, {"list", eng::IntList(n, n)}};
}

// A machine that has already saved `before` times, each save made durable.
std::shared_ptr<SimulatedFiles> Machine(int before, bool exchange) {
    auto files = std::make_shared<SimulatedFiles>();
    files->exchangeSupported = exchange;
    eng::SaveStore store("data", files);
    for (int n = 1; n <= before; ++n) EXPECT_TRUE(store.StoreValues(kFile, Generation(n)));
    return files;
}

// What the next start of the game reads, and whether it had to report damage.
struct Found {
    SaveValues values;
    bool damaged = false;
};

Found Load(const std::shared_ptr<SimulatedFiles>& files) {
    eng::LogCapture log;
    eng::SaveStore store("data", files);
    Found found{store.LoadValues(kFile), log.Contains("damaged", eng::LogLevel::Error)};
    return found;
}

int StepsOf(int before, bool exchange, const std::function<void(eng::SaveStore&)>& op) {
    auto files = Machine(before, exchange);
    eng::SaveStore store("data", files);
    const int start = files->steps();
    op(store);
    return files->steps() - start;
}

// Runs `op` on a machine that has saved `before` times, crashing after every possible number of
// steps, and checks every outcome of every crash with `check`.
void CrashEverywhere(int before, bool exchange, const std::function<void(eng::SaveStore&)>& op,
                     const std::function<void(const Found&, int crashAt)>& check) {
    const int total = StepsOf(before, exchange, op);
    ASSERT_GT(total, 0);
    for (int crashAt = 0; crashAt <= total; ++crashAt) {
        for (const bool keepContent : {false, true}) {
            for (std::size_t kept = 0;; ++kept) {
                auto files = Machine(before, exchange);
                files->CrashAfter(crashAt);
                try {
                    eng::SaveStore store("data", files);
                    op(store);
                } catch (const Crash&) {
                }
                const std::size_t pending = files->pendingNameChanges();
                files->Restart(kept, keepContent);
                SCOPED_TRACE("saves before " + std::to_string(before) + ", exchange " +
                             std::to_string(exchange) + ", crash after step " +
                             std::to_string(crashAt) + " of " + std::to_string(total) +
                             ", content kept " + std::to_string(keepContent) +
                             ", name changes kept " + std::to_string(kept) + " of " +
                             std::to_string(pending));
                check(Load(files), crashAt == total ? total : crashAt);
                if (kept >= pending) break;
            }
        }
    }
}

class SaveCrash : public ::testing::TestWithParam<std::tuple<int, bool>> {
  protected:
    void SetUp() override { eng::Log::SetStderr(false); }
    void TearDown() override { eng::Log::SetStderr(true); }
};

TEST_P(SaveCrash, LeavesTheOldOrTheNewContent) {
    const auto [before, exchange] = GetParam();
    const SaveValues oldValues = before == 0 ? SaveValues{} : Generation(before);
    const SaveValues newValues = Generation(before + 1);
    const int total = StepsOf(before, exchange, [&](auto& s) { s.StoreValues(kFile, newValues); });
    CrashEverywhere(
        before, exchange, [&](eng::SaveStore& s) { s.StoreValues(kFile, newValues); },
        [&](const Found& found, int crashAt) {
            EXPECT_FALSE(found.damaged);
            if (crashAt == total)
                EXPECT_EQ(found.values, newValues);
            else
                EXPECT_TRUE(found.values == oldValues || found.values == newValues);
        });
}

TEST_P(SaveCrash, RemovalLeavesTheFileOrNothing) {
    const auto [saves, exchange] = GetParam();
    const int before = saves + 1;  // something to remove
    const SaveValues oldValues = Generation(before);
    const int total = StepsOf(before, exchange, [](auto& s) { s.DeleteFile(kFile); });
    CrashEverywhere(
        before, exchange, [](eng::SaveStore& s) { s.DeleteFile(kFile); },
        [&](const Found& found, int crashAt) {
            EXPECT_FALSE(found.damaged);
            if (crashAt == total)
                EXPECT_TRUE(found.values.empty());
            else
                EXPECT_TRUE(found.values == oldValues || found.values.empty());
        });
}

// 0: the first save; 1: the first with a previous copy to keep; 2, 3: the steady rotation.
INSTANTIATE_TEST_SUITE_P(History, SaveCrash,
                         ::testing::Combine(::testing::Values(0, 1, 2, 3), ::testing::Bool()));

}  // namespace
