#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/TempDir.h"

namespace test {

// The headless world every engine and game test runs in: a fixed 1/60 s step, Random seeded
// with 1234, a temporary data folder (also eng::UserDataFolder()), and a capture of the log
// (stderr stays quiet).
// State that behaviours write to must outlive the world: keep it in the fixture, not the test body.
class WorldTest : public ::testing::Test {
  protected:
    static constexpr float kStep = 1.0f / 60.0f;

    WorldTest();
    ~WorldTest() override;
    // Frees the world (running every OnDestroy) while the derived fixture's members still live.
    void TearDown() override;

    eng::World& world() { return *world_; }
    const TempDir& dataDir() const { return dataDir_; }
    eng::LogCapture& log() { return log_; }

    void RunFrames(int n);
    // Runs whole frames until `seconds` of unscaled time have passed.
    void RunFor(float seconds);
    // True when an entry of at least `level` contains `text`.
    bool Logged(std::string_view text, eng::LogLevel level = eng::LogLevel::Message) const {
        return log_.Contains(text, level);
    }

  private:
    TempDir dataDir_;
    eng::LogCapture log_;
    std::unique_ptr<eng::World> world_;
};

}  // namespace test
