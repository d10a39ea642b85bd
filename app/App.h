#pragma once

#include <cstdint>
#include <string>

#include "app/Options.h"
#include "app/StartChecks.h"

namespace app {

// What `vorella` prints at exit, one line: "vorella: frames=… shows=… won=… lost=… …".
struct Summary {
    std::uint64_t frames = 0;
    int shows = 0;
    int won = 0;
    int lost = 0;
    long long diamonds = 0;
    long long fans = 0;
    int level = 0;
};

std::string FormatSummary(const Summary& s);

// Where a stuck driver leaves a picture of the screen: beside the data folder, not in it.
std::string StuckScreenshotPath(const std::string& dataDir);

// Runs the executable with parsed options; returns the process exit code: 0, 1 with one line
// on stderr saying what failed, or 128 + the signal that stopped a tour.
int Run(const Options& options);

}  // namespace app
