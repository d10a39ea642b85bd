// The start-up pair: how long the game takes to draw its title screen's first frame, against the
// bare SDL2 floor (bare_sdl_frame: open a font, load a picture, present one 1080 x 1920 frame).
//
//   startup_pair [RUNS [VORELLA]]   (release preset: build/release/bench/startup_pair)
//
// VORELLA is another build of the game to time in place of this one (an earlier commit's, to
// compare before and after in one run).
// Both programs run RUNS times (default 15), alternately, after two warm-up runs each, in one
// invocation, so that the two medians see the same machine. Each run is a fresh process timed
// from its spawn on a monotonic clock:
// - "to frame": until the program says its first frame is presented: the bare program's line
//   "bare_sdl_frame: presented", the game's log line "the title screen's first frame is drawn",
//   which the game writes after the first frame in which the title screen was drawn
//   (`vorella --headless --frames 1 --log-level message` with VORELLA_HEADLESS_DRAW=1, so that
//   the headless frame is drawn in full into the offscreen 1080 x 1920 surface);
// - "whole run": until the process has exited (the game's quit path saves the profile);
// - "CPU, whole run": user + system time of the whole process, all threads (less sensitive to a
//   busy machine than wall time).
// The game runs on one data folder made for this invocation (a returning player after the first
// warm-up run).
//
// Figures (medians of 21, to frame, each pair from one invocation, on a machine shared with
// other builds, load 9-14):
//   before (templates in one bundle, title pictures decoded one by one as the template's
//   dependencies, fontconfig and 4 MB glyph pages on the first frame):
//     bare 37.0 / game 58.3 ms 1.57x, 36.0 / 64.5 1.79x, 39.8 / 59.7 1.50x
//   after the start-up changes, pictures still PNG: bare 49.9 / game 58.6 ms 1.17x,
//     46.6 / 56.5 1.21x, 48.2 / 57.8 1.20x, 40.0 / 47.8 1.20x
//   with the packed pictures too (load ~2): 38.4 / 41.3 1.07x, 55.8 / 39.2 0.70x,
//     45.1 / 38.5 0.86x, 45.1 / 40.1 0.89x, 55.4 / 37.4 0.67x
//   The bare program's time swings between runs (~38 or ~55 ms, CPU time likewise) far more
//   than the game's.

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Timing {
    double toMark = -1;  // ms from spawn to the marker line; -1 when it never came
    double whole = -1;   // ms from spawn to the exit
    double cpu = -1;     // ms of CPU (user + system, all threads) of the whole run
    int status = -1;
};

// Runs `argv` with its stdout and stderr read here; `mark` is looked for in either.
Timing RunOnce(const std::vector<std::string>& argv, const std::string& mark) {
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    Timing t;
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        std::fprintf(stderr, "startup_pair: cannot start %s\n", args[0]);
        return t;
    }
    const auto since = [&] {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    std::string text;
    char buffer[4096];
    while (true) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (t.toMark < 0 && text.find(mark) != std::string::npos) t.toMark = since();
    }
    close(out[0]);
    rusage usage{};
    wait4(pid, &t.status, 0, &usage);
    t.whole = since();
    const auto ms = [](const timeval& v) { return v.tv_sec * 1e3 + v.tv_usec / 1e3; };
    t.cpu = ms(usage.ru_utime) + ms(usage.ru_stime);
    if (t.toMark < 0 || !WIFEXITED(t.status) || WEXITSTATUS(t.status) != 0) {
        std::fprintf(stderr, "startup_pair: %s did not draw its frame (status %d):\n%s\n", args[0],
                     t.status, text.c_str());
    }
    return t;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    constexpr int kWarmUps = 2;

    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("startup_pair." + std::to_string(getpid()));
    std::filesystem::create_directories(dataDir);
    setenv("VORELLA_HEADLESS_DRAW", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    const std::vector<std::string> bare{VORELLA_BARE_EXE, VORELLA_BARE_FONT, VORELLA_BARE_PICTURE};
    const std::string gameExe = argc > 2 ? argv[2] : VORELLA_GAME_EXE;
    const std::vector<std::string> game{gameExe,      "--headless",    "--frames",
                                        "1",          "--log-level",   "message",
                                        "--data-dir", dataDir.string()};
    const std::string bareMark = "bare_sdl_frame: presented";
    const std::string gameMark = "the title screen's first frame is drawn";

    std::vector<double> bareFrame, gameFrame, bareWhole, gameWhole, bareCpu, gameCpu;
    bool failed = false;
    for (int i = 0; i < kWarmUps + runs; ++i) {
        const Timing b = RunOnce(bare, bareMark);
        const Timing g = RunOnce(game, gameMark);
        failed = failed || b.toMark < 0 || g.toMark < 0;
        if (i < kWarmUps) continue;
        bareFrame.push_back(b.toMark);
        gameFrame.push_back(g.toMark);
        bareWhole.push_back(b.whole);
        gameWhole.push_back(g.whole);
        bareCpu.push_back(b.cpu);
        gameCpu.push_back(g.cpu);
    }
    std::filesystem::remove_all(dataDir);
    if (failed) return 1;

    const double bf = Median(bareFrame), gf = Median(gameFrame);
    const double bw = Median(bareWhole), gw = Median(gameWhole);
    std::printf("startup_pair: medians of %d runs each, alternating\n", runs);
    std::printf("  to frame : bare %.1f ms, vorella %.1f ms, ratio %.2f\n", bf, gf, gf / bf);
    std::printf("  whole run: bare %.1f ms, vorella %.1f ms, ratio %.2f\n", bw, gw, gw / bw);
    const double bc = Median(bareCpu), gc = Median(gameCpu);
    std::printf("  CPU, whole run: bare %.1f ms, vorella %.1f ms, ratio %.2f\n", bc, gc, gc / bc);
    return 0;
}
