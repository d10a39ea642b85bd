#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/assets/AssetFactory.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/LooseFileSource.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiRegistration.h"
#include "engine/ui/UiSystem.h"
#include "game/config/DataFolder.h"
#include "game/config/GlobalExcelData.h"
#include "game/core/PlayerData.h"
#include "game/live/UiBubble.h"
#include "game/live/UiLive.h"
#include "game/live/UiLiveEnd.h"
#include "game/live/UiLivePrize.h"
#include "game/ui/PanelRegistration.h"
#include "game/ui/UiManager.h"

namespace {

// A live show over the packaged templates, pictures, rigs and tables; with `drawing` the UI
// runtime renders every frame to a screen of `width` x `height` (a window when not headless).
struct LiveScene {
    std::unique_ptr<eng::World> world;
    std::unique_ptr<eng::UiSystem> ui;
    std::string error;

    LiveScene(bool drawing, bool headless, int width, int height) {
        eng::Log::SetStderr(false);
        eng::RegisterAudioAssets(eng::AssetFactory::Instance());
        eng::RegisterAudioComponents(eng::ComponentRegistry::Instance());
        eng::RegisterUiComponents(eng::ComponentRegistry::Instance());
        RegisterPanelComponents(eng::ComponentRegistry::Instance());
        if (GlobalExcelData::pKLevelExcelData.items.empty()) GlobalExcelData::LoadConfigDataTable();
        world = std::make_unique<eng::World>(eng::WorldConfig{1.0f / 60});
        if (drawing) {
            eng::UiSystemConfig config;
            config.headless = headless;
            config.width = width;
            config.height = height;
            ui = eng::UiSystem::Create(*world, config, error);
            if (!ui) return;
        }
        eng::Node& canvas = eng::CreateCanvas(*world, "Canvas", 0, 0.5f);
        canvas.SetActive(false);
        eng::Node& notClick = canvas.AddChild("NotClick");
        UiManager& manager = canvas.AddComponent<UiManager>();
        manager.assets = std::make_shared<eng::LooseFileSource>(DataFolder() / "Loose");
        manager.NotClick = &notClick;
        canvas.SetActive(true);
        PlayerData::RestoreStartValues();
        PlayerData::Fans = 1500;
        PlayerData::gametimes = 1;
    }
    ~LiveScene() {
        eng::Time::SetTimeScale(1);
        ui.reset();
        world.reset();
    }

    // Opens case 5 and runs until the first turn's row is fully open with the feed full, then
    // starts a banner and a bubble: the busiest frame of a show follows.
    bool OpenBusiestFrame() {
        UiLive* live = UiLive::Ins();
        if (!live) return false;
        live->SetShow(5);
        for (int i = 0; i < 60 * 20 && !(live->RowOpen() && eng::Time::time() > 9); ++i)
            world->Step();
        live->usetime = 1e6f;  // the row stays open while measured
        if (UiLivePrize* prize = UiLivePrize::Ins()) prize->SetShow("bench", "1_100");
        if (UiBubble* bubble = UiBubble::Ins())
            bubble->PlayBubble("3001", {200, 300}, 0, 1e6f, 0, 1);
        return live->RowOpen();
    }
};

// Game logic plus building the frame's draw list, without rasterising.
void BM_LiveShowFrame(benchmark::State& state) {
    LiveScene scene(false, true, 1080, 1920);
    if (!scene.OpenBusiestFrame()) {
        state.SkipWithError("the show did not open");
        return;
    }
    eng::DrawList list;
    for (auto _ : state) {
        scene.world->Step();
        list.Clear();
        eng::DrawCanvases(*scene.world, list);
        benchmark::DoNotOptimize(list.vertices().size());
    }
}
BENCHMARK(BM_LiveShowFrame)->Unit(benchmark::kMillisecond);

// The same frame drawn by the UI runtime: offscreen at 1080x1920 (arg 0) or in a window at
// 540x960 (arg 1, run under Xvfb).
void BM_LiveShowFrameDrawn(benchmark::State& state) {
    const bool window = state.range(0) == 1;
    LiveScene scene(true, !window, window ? 540 : 1080, window ? 960 : 1920);
    if (!scene.ui) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    if (!scene.OpenBusiestFrame()) {
        state.SkipWithError("the show did not open");
        return;
    }
    for (auto _ : state) scene.world->Step();
}
BENCHMARK(BM_LiveShowFrameDrawn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A whole show (case 5, an idle player) headless without drawing; reports how many times faster
// than its game time it runs.
void BM_LiveShowRun(benchmark::State& state) {
    double gameSeconds = 0;
    for (auto _ : state) {
        LiveScene scene(false, true, 1080, 1920);
        UiLive* live = UiLive::Ins();
        if (!live) {
            state.SkipWithError("no show");
            return;
        }
        live->SetShow(5);
        const double start = eng::Time::unscaledTime();
        for (int i = 0; i < 60 * 300 && !UiLiveEnd::_ins.get(); ++i) scene.world->Step();
        gameSeconds += eng::Time::unscaledTime() - start;
    }
    state.counters["game_s_per_run"] =
        benchmark::Counter(gameSeconds / static_cast<double>(state.iterations()));
    state.counters["x_realtime"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LiveShowRun)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
