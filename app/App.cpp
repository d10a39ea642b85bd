#include "app/App.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace app {
namespace {

std::atomic<bool> g_stopSignal{false};

extern "C" void OnStopSignal(int) {
    g_stopSignal = true;
}

constexpr float kHeadlessStep = 1.0f / 60.0f;

// The desktop window and its event pump. Focus changes and closing reach the World.
class Window {
  public:
    Window(int width, int height) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error_ = std::string("cannot start video: ") + SDL_GetError();
            return;
        }
        window_ = SDL_CreateWindow("Vorella", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                   height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) error_ = std::string("cannot open a window: ") + SDL_GetError();
    }
    ~Window() {
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    const std::string& error() const { return error_; }

    void Pump(eng::World& world) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) world.RequestQuit();
            if (e.type == SDL_WINDOWEVENT) {
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world.SetFocus(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world.SetFocus(false);
            }
        }
    }

  private:
    SDL_Window* window_ = nullptr;
    std::string error_;
};

}  // namespace

std::string FormatSummary(const Summary& s) {
    return "vorella: frames=" + std::to_string(s.frames) + " shows=" + std::to_string(s.shows) +
           " won=" + std::to_string(s.won) + " lost=" + std::to_string(s.lost) +
           " diamonds=" + std::to_string(s.diamonds) + " fans=" + std::to_string(s.fans) +
           " level=" + std::to_string(s.level);
}

std::string PrepareDataDir(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return ec.message();
    if (!fs::is_directory(dir, ec)) return "not a folder";
    const fs::path probe = fs::path(dir) / ".vorella-write-probe";
    {
        std::ofstream out(probe);
        if (!(out << "ok") || !out.flush()) return "not writable";
    }
    fs::remove(probe, ec);
    return {};
}

int Run(const Options& options) {
    eng::Log::SetFilter(options.logLevel);
    if (options.seed) eng::Random::Seed(*options.seed);

    const std::string dataDir = ResolveDataDir(options);
    if (const std::string why = PrepareDataDir(dataDir); !why.empty()) {
        std::fprintf(stderr, "vorella: cannot use the data folder '%s': %s\n", dataDir.c_str(),
                     why.c_str());
        return 1;
    }

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    eng::WorldConfig config;
    if (options.headless) config.fixedStep = kHeadlessStep;
    eng::World world(config);

    std::unique_ptr<Window> window;
    if (!options.headless) {
        window = std::make_unique<Window>(options.width > 0 ? options.width : 540,
                                          options.height > 0 ? options.height : 960);
        if (!window->error().empty()) {
            std::fprintf(stderr, "vorella: %s (try --headless)\n", window->error().c_str());
            return 1;
        }
        world.AddHook(eng::FramePhase::Events, [&] { window->Pump(world); });
    }

    Summary summary;
    while (true) {
        if (g_stopSignal) world.RequestQuit();
        if (world.quitRequested()) break;
        if (options.frames && world.clock().frameCount >= *options.frames) break;
        if (options.seconds && world.clock().time + 1e-9 >= *options.seconds) break;
        world.Step();
        if (window) SDL_Delay(static_cast<Uint32>(1000 / std::max(1, world.targetFrameRate())));
    }
    // The normal quit path: the game saves on focus loss, then the process ends.
    world.SetFocus(false);

    summary.frames = world.clock().frameCount;
    std::printf("%s\n", FormatSummary(summary).c_str());
    return 0;
}

}  // namespace app
