/*
 * Turns the command line into an Options value and picks the folder for user data. ParseOptions
 * walks the arguments once, left to right, and passes counts and sizes to helpers that accept a
 * text only when all of it is a number. The first error ends the walk, so a result with an error
 * may still hold the options read before it. ResolveDataDir works on finished options and the
 * environment, and only builds a path without creating it.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace app {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    // The match must end exactly at the end of the text: "12a" stops at the 'a' and fails, though
    // out already holds 12, so out counts only when the result is true. Empty text and values too
    // large for T fail through ec.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    // The first 'x' splits the text: "1080x1920" gives 1080 and 1920, while "10x20x30" leaves
    // "20x30" for the height and fails.
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w > 0 &&
           h > 0 && w <= kMaxScreenSide && h <= kMaxScreenSide;
}

}  // namespace

std::string Usage() {
    return "usage: vorella [options]\n"
           "  --help                 show this help and exit\n"
           "  --version              show the version and exit\n"
           "  --headless             no window: offscreen renderer, silent audio\n"
           "  --size WxH             screen size in pixels (headless default 1080x1920)\n"
           "  --data-dir DIR         the user data folder (saves, preferences, pictures)\n"
           "  --seed N               seed the random source; headless time steps 1/60 s\n"
           "  --frames N             quit after N frames\n"
           "  --seconds S            quit after S seconds of game time\n"
           "  --autoplay [N]         play N live shows through the real buttons (default: all)\n"
           "  --tour DIR             open every screen and write DIR/<PanelName>.png\n"
           "  --tour-language CODE   open the tour's screens in this language (en, ko, ru, ...)\n"
           "  --screenshot FILE      write the last frame as PNG on exit\n"
           "  --log-level L          message, warning or error\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value, so the loop does not read it again as an option. The next
        // argument is taken whatever it looks like, even with leading dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--size") {
            // The error is already set by value, and this break leaves the for loop itself.
            if (!value(v)) break;
            if (!ParseSize(v, o.width, o.height)) {
                r.error = "--size takes WxH of at most " + std::to_string(kMaxScreenSide) +
                          " a side, e.g. 1080x1920";
            }
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) break;
            if (o.dataDir.empty()) r.error = "--data-dir takes a folder, not an empty name";
        } else if (a == "--seed") {
            if (!value(v)) break;
            // With an unsigned type "-1" does not parse, and 4294967296 is out of range, so both
            // end in the error below.
            std::uint32_t seed = 0;
            if (ParseNumber(v, seed))
                o.seed = seed;
            else
                r.error = "--seed takes a whole number";
        } else if (a == "--frames") {
            if (!value(v)) break;
            std::uint64_t frames = 0;
            if (ParseNumber(v, frames))
                o.frames = frames;
            else
                r.error = "--frames takes a whole number";
        } else if (a == "--seconds") {
            if (!value(v)) break;
            char* end = nullptr;
            const double s = std::strtod(v.c_str(), &end);
            // strtod must have read up to the terminator, which on its own would also hold for
            // empty text, hence the check on v. It accepts "inf" and "nan" too, and isfinite turns
            // those away.
            if (end && *end == '\0' && !v.empty() && std::isfinite(s) && s >= 0)
                o.seconds = s;
            else
                r.error = "--seconds takes a finite number of seconds";
        } else if (a == "--autoplay") {
            o.autoplay = true;
            int shows = 0;
            // The count is optional, so the next argument is tried first and skipped only if it is
            // a number. "--autoplay 3" stores 3, while "--autoplay --headless" leaves
            // autoplayShows absent and --headless for the next round.
            if (i + 1 < args.size() && ParseNumber(args[i + 1], shows)) {
                if (shows <= 0) r.error = "--autoplay takes a positive count of shows";
                o.autoplayShows = shows;
                ++i;
            }
        } else if (a == "--tour") {
            if (!value(o.tourDir)) break;
        } else if (a == "--tour-language") {
            if (!value(o.tourLanguage)) break;
            if (o.tourLanguage.empty()) r.error = "--tour-language takes a language code";
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) break;
        } else if (a == "--log-level") {
            if (!value(v)) break;
            if (v == "message")
                o.logLevel = eng::LogLevel::Message;
            else if (v == "warning")
                o.logLevel = eng::LogLevel::Warning;
            else if (v == "error")
                o.logLevel = eng::LogLevel::Error;
            else
                r.error = "--log-level takes message, warning or error";
        } else {
            r.error = "unknown option " + a;
        }
        // Stops on errors set without a break of their own, so a later argument cannot replace the
        // first message.
        if (!r.error.empty()) break;
    }
    return r;
}

std::string ResolveDataDir(const Options& options) {
    if (!options.dataDir.empty()) return options.dataDir;
    // A variable that is set but empty counts as unset. This one is used as it stands, while
    // XDG_DATA_HOME=/data gives /data/vorella.
    if (const char* d = std::getenv("VORELLA_DATA_DIR"); d && *d) return d;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/vorella";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::string(home) + "/.local/share/vorella";
    }
    // The last resort is relative, so it depends on the working directory.
    return ".vorella";
}

}  // namespace app
