/*
 * Puts the process-wide log, random and data folder settings into a known state before each world
 * is built, and steps that world by frames.
 */
#include "tests/support/WorldFixture.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/storage/UserDataFolder.h"

namespace test {

WorldTest::WorldTest() {
    eng::Log::SetStderr(false);
    eng::Log::SetFilter(eng::LogLevel::Message);
    eng::Random::Seed(1234);
    eng::SetUserDataFolder(dataDir_.path());
    world_ = std::make_unique<eng::World>(eng::WorldConfig{kStep});
}

void WorldTest::TearDown() {
    world_.reset();
}

WorldTest::~WorldTest() {
    // Does nothing after TearDown; otherwise it frees the world before the settings change.
    world_.reset();
    eng::SetUserDataFolder({});
    eng::Log::SetStderr(true);
}

void WorldTest::RunFrames(int n) {
    for (int i = 0; i < n; ++i) world_->Step();
}

void WorldTest::RunFor(float seconds) {
    // Rounding keeps a quotient just under a whole number from losing a frame.
    RunFrames(static_cast<int>(std::lround(seconds / kStep)));
}

}  // namespace test
