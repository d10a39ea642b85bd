#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace app {

// The largest screen side --size accepts: the size of the largest picture the game reads back.
inline constexpr int kMaxScreenSide = 8192;

// The command line of `vorella`. Kept stable: scripts and tests drive the game through it.
struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    int width = 0;  // 0: the default for the mode
    int height = 0;
    std::string dataDir;  // empty: from the environment (an empty --data-dir is refused)
    std::optional<std::uint32_t> seed;
    std::optional<std::uint64_t> frames;
    std::optional<double> seconds;
    bool autoplay = false;
    std::optional<int> autoplayShows;  // absent: until the career ends
    std::string tourDir;
    std::string tourLanguage = "en";  // the code of the terms' language the tour's screens open in
    std::string screenshot;
    // Absent: the build configuration object's choice (everything in Debug builds, errors only
    // in release builds).
    std::optional<eng::LogLevel> logLevel;
};

struct ParseResult {
    Options options;
    std::string error;  // non-empty: print it with the usage and exit 2
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string Usage();

// The user data folder: --data-dir, else $VORELLA_DATA_DIR, else $XDG_DATA_HOME/vorella,
// else ~/.local/share/vorella.
std::string ResolveDataDir(const Options& options);

}  // namespace app
