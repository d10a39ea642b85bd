#pragma once

#include <cstdint>
#include <string>

#include "app/Options.h"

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

// Checks that `dir` exists (creating it) and can be written. Empty on success, else the reason.
std::string PrepareDataDir(const std::string& dir);

// Where a stuck driver leaves a picture of the screen: beside the data folder, not in it.
std::string StuckScreenshotPath(const std::string& dataDir);

// Runs the executable with parsed options; returns the process exit code.
int Run(const Options& options);

}  // namespace app
