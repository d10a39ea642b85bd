#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>

#include "bench/QuietLog.h"
#include "engine/assets/AssetFactory.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/LooseFileSource.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRegistration.h"
#include "engine/ui/UiSystem.h"
#include "game/config/DataFolder.h"
#include "game/ui/ClickPar.h"
#include "game/ui/EffectLinks.h"
#include "game/ui/PanelRegistration.h"

namespace {

// Whole frames of a cloud transition (2 s, plus the frames of the unload) with ten diamonds and
// six tap stars flying under it, over the packaged effect templates and pictures. Reports the
// worst and the mean wall time of one frame once the effects are loaded, and the worst frame of
// the first transition, which loads them.
void Transition(benchmark::State& state, bool headless, int width, int height) {
    const bench::QuietLog quiet;
    const eng::LooseFileSource assets(DataFolder() / "Loose");
    eng::RegisterAudioAssets(eng::AssetFactory::Instance());
    eng::RegisterAudioComponents(eng::ComponentRegistry::Instance());
    eng::RegisterUiComponents(eng::ComponentRegistry::Instance());
    RegisterPanelComponents(eng::ComponentRegistry::Instance());
    eng::World world(eng::WorldConfig{1.0f / 60});
    eng::UiSystemConfig config;
    config.headless = headless;
    config.width = width;
    config.height = height;
    std::string error;
    auto ui = eng::UiSystem::Create(world, config, error);
    if (!ui) {
        state.SkipWithError(error.c_str());
        return;
    }
    eng::Node& canvas = eng::CreateCanvas(world, "Canvas", 0, 0);
    eng::Node& up = eng::CreateCanvas(world, "UpCanvas", 10, 0);
    EffectLinks& links = EffectLinks::Get();
    links = {};
    links.assets = &assets;
    auto instantiate = [&assets](eng::Node& parent, const std::string& url) -> eng::Node* {
        auto tpl = assets.Get<eng::Template>(url, eng::AssetKind::Template);
        return tpl ? &tpl->Instantiate(parent, assets) : nullptr;
    };
    links.loadItem = [&](const std::string& url) { return instantiate(canvas, url); };
    eng::Node* yun = nullptr;
    links.loadUpUi = [&](const std::string& url) {
        if (!yun) yun = instantiate(up, url);
        return yun;
    };
    auto& par = world.CreateNode("ClickPar").AddComponent<ClickPar>();
    world.Step();

    using Clock = std::chrono::steady_clock;
    // One transition: every frame's wall time; the worst and the sum.
    auto run = [&](double& worst, double& total, long& frames) {
        bool done = false;
        par.ShowBigYun({}, [&] { done = true; });
        par.ShowCoinAni({0, -2, 0}, {2, 4, 0}, -300, {});
        for (int i = 0; i < 6; ++i) par.ShowStar({-1.5f + 0.6f * i, 1.0f * (i % 3), 0}, 0, 1);
        while (!done) {
            const auto t0 = Clock::now();
            world.Step();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            worst = std::max(worst, ms);
            total += ms;
            ++frames;
        }
    };
    // The first transition also loads the templates and pictures and fills the pools.
    double coldWorst = 0, coldTotal = 0;
    long coldFrames = 0;
    run(coldWorst, coldTotal, coldFrames);
    double worst = 0, total = 0;
    long frames = 0;
    for (auto _ : state) run(worst, total, frames);
    state.counters["first_worst_ms"] = coldWorst;
    state.counters["worst_ms"] = worst;
    state.counters["mean_ms"] = frames ? total / static_cast<double>(frames) : 0;
    state.counters["frames"] = static_cast<double>(frames);
    links = {};
}

void BM_CloudTransition(benchmark::State& state) {
    Transition(state, true, 1080, 1920);
}
BENCHMARK(BM_CloudTransition)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same in the default window (run under a display, e.g. xvfb-run); skipped without one.
void BM_CloudTransitionWindowed(benchmark::State& state) {
    Transition(state, false, 540, 960);
}
BENCHMARK(BM_CloudTransitionWindowed)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
