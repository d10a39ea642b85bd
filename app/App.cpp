#include "app/App.h"

#include "app/Tour.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "app/DataFolderLock.h"
#include "app/FirstScene.h"
#include "app/Services.h"
#include "app/StartChecks.h"
#include "app/autoplay/Autoplay.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/host/AppExit.h"
#include "engine/render/Font.h"
#include "engine/render/Png.h"
#include "engine/storage/UserDataFolder.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WindowPlace.h"
#include "game/config/DataFolder.h"
#include "game/core/GameConfig.h"
#include "game/core/GameHooks.h"
#include "game/core/GameLocalization.h"
#include "game/core/GameMain.h"
#include "game/core/GameOnlyTime.h"
#include "game/core/LocalDataManager.h"
#include "game/core/PlayerData.h"
#include "game/platform/EngineData.h"
#include "game/platform/SDKManager.h"
#include "game/ui/UiLoading.h"

namespace app {
namespace {

constexpr float kHeadlessStep = 1.0f / 60.0f;

int Refuse(const std::string& why) {
    std::fprintf(stderr, "vorella: %s\n", why.c_str());
    return 1;
}

}  // namespace

std::string FormatSummary(const Summary& s) {
    return "vorella: frames=" + std::to_string(s.frames) + " shows=" + std::to_string(s.shows) +
           " won=" + std::to_string(s.won) + " lost=" + std::to_string(s.lost) +
           " diamonds=" + std::to_string(s.diamonds) + " fans=" + std::to_string(s.fans) +
           " level=" + std::to_string(s.level);
}

std::string StuckScreenshotPath(const std::string& dataDir) {
    std::string dir = dataDir;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir + ".stuck.png";
}

int Run(const Options& options) {
    // From the first line on: a release build logs errors only unless --log-level says otherwise.
    eng::Log::SetFilter(options.logLevel.value_or(LogFilterOf(kBuildRunMode)));
    if (options.seed) eng::Random::Seed(*options.seed);

    const std::string dataDir = ResolveDataDir(options);
    if (const std::string why = PrepareDataDir(dataDir); !why.empty()) return Refuse(why);
    const DataFolderLock lock(dataDir);
    if (!lock.error().empty()) return Refuse(lock.error());
    if (!options.screenshot.empty()) {
        if (const std::string why = CheckPictureTarget(options.screenshot); !why.empty()) {
            return Refuse(why);
        }
    }
    eng::SetUserDataFolder(dataDir);
    // The first frame's texts need the font's file: fontconfig looks for it (milliseconds)
    // while the first scene is built and the title's pictures decode.
    eng::Fonts::Prepare();

    // SIGINT and SIGTERM end the run through the quit path below; SDL must not take them over.
    eng::StopSignals stopSignals;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");

    eng::UiSystemConfig ui;
    ui.headless = options.headless || !options.tourDir.empty();
    ui.width = options.width > 0 ? options.width : (ui.headless ? 1080 : 540);
    ui.height = options.height > 0 ? options.height : (ui.headless ? 1920 : 960);
    Summary summary;

    if (!options.tourDir.empty()) {
        if (!GameLocalization::Instance().SetLanguageByCode(options.tourLanguage, false))
            return Refuse("the terms list no language coded '" + options.tourLanguage + "'");
        RegisterTourStops();
        const int failures = Tour::Run(options.tourDir, ui.width, ui.height, options.tourLanguage);
        summary.level = PlayerData::Level;
        std::printf("%s\n", FormatSummary(summary).c_str());
        if (const int signal = eng::StopSignals::Received(); signal != 0) {
            std::fprintf(stderr, "vorella: the tour was stopped by %s\n", strsignal(signal));
            return 128 + signal;
        }
        if (failures != 0) {
            std::fprintf(stderr, "vorella: %d tour picture(s) could not be made (see above)\n",
                         failures);
            return 1;
        }
        return 0;
    }
    // Everything the game reads comes from here: a folder that cannot serve is one line now,
    // not a failure for each table and bundle later.
    if (const std::string why = CheckContentFolder(DataFolder()); !why.empty()) return Refuse(why);

    Services services(options.headless);
    eng::WorldConfig config;
    if (options.headless) config.fixedStep = kHeadlessStep;
    eng::World world(config);
    services.Attach(world);
    // The SDK start-up (the tables, the identifiers, the ad facade) runs before the first scene's
    // objects, which read the tables as they are created; it reaches the ad facade through the
    // game's hooks.
    ConnectGameHooks();
    SDKManager::InitSDK();
    std::string error;
    std::unique_ptr<eng::UiSystem> display = eng::UiSystem::Create(world, ui, error);
    if (!display) {
        std::fprintf(stderr, "vorella: %s%s\n", error.c_str(),
                     options.headless ? "" : " (try --headless)");
        return 1;
    }
    // The window comes back where the player left it, unless a size was asked for.
    eng::Preferences* preferences = EngineData::Instance().preferences();
    if (display->window() && options.width == 0 && preferences)
        if (const auto place = eng::LoadWindowPlace(*preferences))
            eng::ApplyWindowPlace(display->window(), *place);
    // The start-up object comes first: the loader's first load reads its asset mode (bundles).
    GameMain& main = world.CreateNode("GameMain").AddComponent<GameMain>();
    // The shipped scene's setting: video-locked dress items show their marker and unlock
    // through the reward offer (granted without ads in this configuration).
    main._isLoadMovie = true;
    BuildFirstScene(world, PackagedAssets());
    {
        // Scene settings are set before the object wakes: it is made on an inactive node. It
        // comes after the scene's component types are registered (its console is a template).
        eng::Node& node = world.CreateNode("GameConfig");
        node.SetActive(false);
        auto& config = node.AddComponent<GameConfig>();
        config.runMode = kBuildRunMode;
        node.SetActive(true);
        if (options.logLevel) eng::Log::SetFilter(*options.logLevel);
    }
    world.CreateNode("GameOnlyTime").AddComponent<GameOnlyTime>();
    // Nobody sees a headless frame: draw one only when a capture asks for it.
    // VORELLA_HEADLESS_DRAW=1 draws every frame anyway (a test compares the two).
    const char* drawAll = std::getenv("VORELLA_HEADLESS_DRAW");
    display->drawOnDemand = options.headless && !(drawAll && std::string(drawAll) == "1");

    std::optional<Autoplay> driver;
    if (options.autoplay) driver.emplace(world, options.autoplayShows);
    bool stuck = false;
    bool titleDrawn = false;
    while (true) {
        if (eng::StopSignals::Received()) world.RequestQuit();
        if (world.quitRequested()) break;
        if (options.frames && world.clock().frameCount >= *options.frames) break;
        if (options.seconds && world.clock().time + 1e-9 >= *options.seconds) break;
        if (driver) {
            driver->Tick();
            if (driver->state() == Autoplay::State::Done) break;
            if (driver->state() == Autoplay::State::Stuck) {
                stuck = true;
                break;
            }
        }
        world.Step();
        if (!titleDrawn && display->framesDrawn() > 0) {
            const UiLoading* title = UiLoading::_ins.get();
            titleDrawn = title && title->node().activeInHierarchy();
            // The moment start-up is timed to (bench/startup_pair).
            if (titleDrawn) eng::Log::Message("the title screen's first frame is drawn");
        }
        if (!options.headless) {
            SDL_Delay(static_cast<Uint32>(1000 / std::max(1, world.targetFrameRate())));
        }
    }
    if (display->window() && preferences)
        eng::StoreWindowPlace(*preferences, eng::ReadWindowPlace(display->window()));
    // The normal quit path: the game saves on focus loss, then the process ends.
    eng::EndRun(world);

    if (stuck) {
        std::fprintf(stderr, "%s\n", driver->report().c_str());
        const std::string shot = StuckScreenshotPath(dataDir);
        display->RenderNow();
        const std::string why = eng::WritePng(display->Screenshot(), shot);
        std::fprintf(stderr, "vorella: %s\n",
                     why.empty() ? ("the screen it was on: " + shot).c_str() : why.c_str());
    }
    if (!options.screenshot.empty()) {
        display->RenderNow();
        if (const std::string why = eng::WritePng(display->Screenshot(), options.screenshot);
            !why.empty()) {
            std::fprintf(stderr, "vorella: %s\n", why.c_str());
            return 1;
        }
    }

    summary.frames = world.clock().frameCount;
    if (driver) {
        summary.shows = driver->shows();
        summary.won = driver->won();
        summary.lost = driver->lost();
    }
    summary.diamonds = PlayerData::Diamond;
    summary.fans = PlayerData::Fans;
    summary.level = PlayerData::Level;
    if (driver) std::printf("%s\n", driver->memory().Line().c_str());
    std::printf("%s\n", FormatSummary(summary).c_str());
    if (driver) std::printf("%s\n", driver->Tally().c_str());
    if (QX::LocalDataManager::Instance().lastSyncFailed()) {
        std::fflush(stdout);
        return Refuse("the progress of this run could not be saved (the error is above)");
    }
    return stuck ? 1 : 0;
}

}  // namespace app
