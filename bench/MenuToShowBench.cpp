#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/FirstScene.h"
#include "app/autoplay/Finger.h"
#include "bench/QuietLog.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/host/Host.h"
#include "engine/host/RecordingHost.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/UserDataFolder.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/config/GlobalExcelData.h"
#include "game/core/GameHooks.h"
#include "game/core/GameLocalization.h"
#include "game/core/GameMain.h"
#include "game/core/LocalDataManager.h"
#include "game/core/PlayerData.h"
#include "game/live/UiChooseCase.h"
#include "game/live/UiLive.h"
#include "game/map/UiSmallMap.h"
#include "game/platform/AndroidNativePlatform.h"
#include "game/platform/NativeController.h"
#include "game/platform/ServiceSettings.h"
#include "game/ui/UiGuideMask.h"
#include "game/ui/UiLoading.h"
#include "game/ui/UiNewMain.h"

namespace {

double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The CPU above the median frame's, summed over the frames: what the screens cost beyond a
// frame that only waits.
double AboveMedian(const std::vector<double>& costs) {
    std::vector<double> sorted = costs;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const double floor = sorted[sorted.size() / 2];
    double above = 0;
    for (double c : costs) above += std::max(0.0, c - floor);
    return above;
}

// The game as the executable starts it, headless and undrawn, over a profile that has played a
// show and dressed once (so the title leads to the menu and no guide stands in the way), in a
// folder of its own.
struct Game {
    std::filesystem::path folder;
    std::unique_ptr<eng::World> world;
    std::unique_ptr<eng::UiSystem> ui;
    app::Finger finger;
    std::string error;

    explicit Game(const std::filesystem::path& dir) : folder(dir) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        eng::SetUserDataFolder(folder);
        eng::SaveValues saved;
        saved["liveGameNum"] = 1;
        saved["DressGameNum"] = 1;
        saved["gametimes"] = 1;
        eng::SaveStore(folder).StoreValues("GlobleData/GlobleData.save", saved);
        auto host = std::make_shared<eng::RecordingHost>();
        host->Answer("GameCallAndroid", "GetNetwork", std::string("wifi"));
        eng::HostBridge::Install(host);
        NativeController::SetPlatform(std::make_unique<AndroidNativePlatform>());
        ServiceSettings::SetCurrent({});
        QX::LocalDataManager::SetInstance(nullptr);
        PlayerData::RestoreStartValues();
        eng::Random::Seed(7);
        ConnectGameHooks();
        GlobalExcelData::LoadConfigDataTable();
        GameLocalization::Instance().SetLanguageByCode("en", false);
        world = std::make_unique<eng::World>(eng::WorldConfig{1.0f / 60});
        eng::UiSystemConfig config;
        config.headless = true;
        config.width = 1080;
        config.height = 1920;
        ui = eng::UiSystem::Create(*world, config, error);
        if (!ui) return;
        ui->drawOnDemand = true;
        eng::Screen::SetSize(1080, 1920);
        world->CreateNode("GameMain").AddComponent<GameMain>();
        app::BuildFirstScene(*world, app::PackagedAssets());
    }
    ~Game() {
        world.reset();
        ui.reset();
        QX::LocalDataManager::SetInstance(nullptr);
        PlayerData::RestoreStartValues();
        NativeController::SetPlatform(nullptr);
        eng::HostBridge::Install(nullptr);
        eng::SetUserDataFolder({});
        std::filesystem::remove_all(folder);
    }

    // One frame as the driver plays it: the finger lifts, then presses `node` when it can.
    void Step(eng::Node* node) {
        finger.Lift(*world);
        if (node && !finger.down()) finger.Press(*world, *node);
        world->Step();
    }

    // The working copy of a mask guide, when one is up.
    static eng::Node* GuideCopy() {
        UiGuideMask* guide = UiGuideMask::_ins.get();
        if (!guide) return nullptr;
        for (auto it = guide->MaskBtList.rbegin(); it != guide->MaskBtList.rend(); ++it)
            if (eng::Node* copy = it->get(); copy && copy->activeInHierarchy()) return copy;
        return nullptr;
    }

    static eng::Node* Shown(eng::Node* panel, const char* path) {
        eng::Node* n = panel && panel->activeInHierarchy() ? panel->Find(path) : nullptr;
        return n && n->activeInHierarchy() ? n : nullptr;
    }
};

// The button the driver would press next on the road from the menu to the show (the guide's
// copy first), or null while the screen is busy. The menu's Go Live only when `fromMenu`.
eng::Node* NextPress(bool fromMenu) {
    if (eng::Node* copy = Game::GuideCopy()) return copy;
    const auto at = [](auto& panel, const char* path) {
        return Game::Shown(panel ? &panel->node() : nullptr, path);
    };
    if (eng::Node* n = at(UiLoading::_ins, "bt_next")) return n;
    if (fromMenu)
        if (eng::Node* n = at(UiNewMain::_ins, "Bt_Live")) return n;
    if (eng::Node* n = at(UiSmallMap::_ins, "Bt_Play")) return n;
    return at(UiChooseCase::_ins, "OtherRoot/Bt_Play");
}

bool RowOpen() {
    UiLive* show = UiLive::_ins.get();
    return show && show->RowOpen();
}

// From the main menu's Go Live press to the first turn's choice row of the show: the cloud to
// the city map, its play button, the cloud to the pre-show panel (its start button pressed as
// soon as it can be), the duel card and the show. Every frame is timed on the thread's CPU
// clock; the manual time is the CPU above the run's median frame (the steady cost of a frame
// that only waits, paid through the transitions' fixed waits), and `all_ms` every frame's.
// `process_ms` is the same measure over the CPU of every thread of the process (the bundle
// reads and the pictures decoded side by side run on worker threads).
// Each run is a fresh game over files read before (a warm cache): an untimed run goes first.
void BM_MainMenuToShow(benchmark::State& state) {
    bench::QuietLog quiet;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vorella_bench_menu";
    {
        Game warm(dir);
        for (int i = 0; i < 20000 && warm.ui && !RowOpen(); ++i) warm.Step(NextPress(true));
        eng::Time::SetTimeScale(1);
    }
    double allMs = 0, processMs = 0, frames = 0, gameSeconds = 0;
    int runs = 0;
    for (auto _ : state) {
        Game game(dir);
        if (!game.ui) {
            state.SkipWithError(game.error.c_str());
            return;
        }
        // The title, then the menu with its Go Live button settled.
        eng::Node* live = nullptr;
        for (int i = 0; i < 3000 && !live; ++i) {
            game.Step(NextPress(false));
            if (eng::Node* button =
                    Game::Shown(UiNewMain::_ins ? &UiNewMain::_ins->node() : nullptr, "Bt_Live");
                button && game.finger.Check(*game.world, *button) == eng::PressBlock::None)
                live = button;
        }
        if (!live) {
            state.SkipWithError("the main menu never came");
            return;
        }
        // The frame the finger goes down on Go Live is the first one timed.
        std::vector<double> costs, processCosts;
        const double start = game.world->clock().time;
        eng::Node* aim = live;
        for (int i = 0; i < 6000 && !RowOpen(); ++i) {
            const double t0 = CpuMs(CLOCK_THREAD_CPUTIME_ID);
            const double p0 = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
            game.Step(aim);
            costs.push_back(CpuMs(CLOCK_THREAD_CPUTIME_ID) - t0);
            processCosts.push_back(CpuMs(CLOCK_PROCESS_CPUTIME_ID) - p0);
            aim = NextPress(false);
        }
        eng::Time::SetTimeScale(1);
        if (!RowOpen()) {
            state.SkipWithError("the first turn's row never opened");
            return;
        }
        state.SetIterationTime(AboveMedian(costs) / 1e3);
        processMs += AboveMedian(processCosts);
        for (double c : costs) allMs += c;
        frames += static_cast<double>(costs.size());
        gameSeconds += game.world->clock().time - start;
        ++runs;
    }
    if (runs > 0) {
        state.counters["all_ms"] = allMs / runs;
        state.counters["process_ms"] = processMs / runs;
        state.counters["frames"] = frames / runs;
        state.counters["game_s"] = gameSeconds / runs;
    }
}
BENCHMARK(BM_MainMenuToShow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
