#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <time.h>

#include "engine/assets/AssetFactory.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/LooseFileSource.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRegistration.h"
#include "engine/ui/UiSystem.h"
#include "game/config/DataFolder.h"
#include "game/config/GlobalExcelData.h"
#include "game/core/PlayerData.h"
#include "game/map/UiBigCase.h"
#include "game/map/UiSmallMap.h"
#include "game/ui/PanelRegistration.h"
#include "game/ui/UiManager.h"

namespace {

// The packaged loose tree with every loaded asset kept, as the game's resource manager keeps
// the assets something still references: a warm cache.
class KeptAssets final : public eng::AssetLookup {
  public:
    KeptAssets() : source_(DataFolder() / "Loose") {}
    std::shared_ptr<eng::Object> Load(std::string_view url, eng::AssetKind kind) const override {
        auto& kept = kept_[std::string(url)];
        if (!kept) kept = source_.Load(url, kind);
        return kept;
    }

  private:
    eng::LooseFileSource source_;
    mutable std::map<std::string, std::shared_ptr<eng::Object>> kept_;
};

// The career screens over the packaged templates, pictures and tables, in a screen of
// `width` x `height` (a window when not headless), with the profile in city 3.
struct CareerScene {
    std::unique_ptr<eng::World> world;
    std::unique_ptr<eng::UiSystem> ui;
    UiManager* manager = nullptr;
    std::string error;

    CareerScene(bool headless, int w, int h) : width(w), height(h) {
        eng::Log::SetStderr(false);
        eng::RegisterAudioAssets(eng::AssetFactory::Instance());
        eng::RegisterAudioComponents(eng::ComponentRegistry::Instance());
        eng::RegisterUiComponents(eng::ComponentRegistry::Instance());
        RegisterPanelComponents(eng::ComponentRegistry::Instance());
        GlobalExcelData::LoadConfigDataTable();
        world = std::make_unique<eng::World>(eng::WorldConfig{1.0f / 60});
        eng::UiSystemConfig config;
        config.headless = headless;
        config.width = w;
        config.height = h;
        ui = eng::UiSystem::Create(*world, config, error);
        if (!ui) return;
        eng::Node& canvas = eng::CreateCanvas(*world, "Canvas", 0, 0.5f);
        canvas.SetActive(false);
        eng::Node& notClick = canvas.AddChild("NotClick");
        manager = &canvas.AddComponent<UiManager>();
        manager->assets = std::make_shared<KeptAssets>();
        manager->NotClick = &notClick;
        canvas.SetActive(true);
        PlayerData::RestoreStartValues();
        PlayerData::isshowgooddes = true;
        PlayerData::liveGameNum = 9;
    }

    static void Progress(int level, int passed) {
        PlayerData::Level = level;
        PlayerData::UseCase.clear();
        for (int city = 1; city <= level; ++city) {
            for (int n = 0; n < (city < level ? 4 : passed); ++n) {
                PlayerData::UseCase[city].push_back(4 * city - 3 + n);
            }
        }
    }

    // Steps `seconds` of game time frame by frame and appends each frame's wall time (ms) to
    // `wall` and its process CPU time (ms, every thread: a software GL rasterises on its own) to
    // `cpu`; the first frame (which uploads the new screen's pictures and lays out its texts)
    // goes to `first` instead.
    void Frames(float seconds, double& first, std::vector<double>& wall, std::vector<double>& cpu) {
        using Clock = std::chrono::steady_clock;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            const auto t0 = Clock::now();
            const double c0 = CpuMs();
            world->Step();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            if (i == 0) {
                first = std::max(first, ms);
                continue;
            }
            wall.push_back(ms);
            cpu.push_back(CpuMs() - c0);
            cover.push_back(Coverage());
        }
    }

    // The frame's drawn triangle area (clipped to the screen and its clip rects not counted)
    // over the screen's area: how many times each pixel is filled on average.
    double Coverage() const {
        const eng::DrawList& list = ui->lastDrawList();
        const auto& v = list.vertices();
        const auto& idx = list.indices();
        double area = 0;
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
            const eng::Vec2 a = v[idx[i]].position, b = v[idx[i + 1]].position,
                            c = v[idx[i + 2]].position;
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        }
        return area / (static_cast<double>(width) * height);
    }

    std::vector<double> cover;
    int width = 0, height = 0;

    static double CpuMs() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    }
};

// The frame time distribution of `ms` as counters named `name`_...: mean, median, 90th and
// 99th percentile, worst, and for times (`unit` "_ms") the frames that missed a 60 Hz refresh
// (over 16.7 ms) or two.
void Distribution(benchmark::State& state, const std::string& name, std::vector<double> ms,
                  const std::string& unit = "_ms") {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) {
        return ms[std::min(ms.size() - 1,
                           static_cast<std::size_t>(q * static_cast<double>(ms.size())))];
    };
    double total = 0;
    int late = 0, twoLate = 0;
    for (double m : ms) {
        total += m;
        late += m > 1000.0 / 60;
        twoLate += m > 2000.0 / 60;
    }
    state.counters[name + "_mean" + unit] = total / static_cast<double>(ms.size());
    state.counters[name + "_p50" + unit] = at(0.5);
    state.counters[name + "_p90" + unit] = at(0.9);
    state.counters[name + "_p99" + unit] = at(0.99);
    state.counters[name + "_worst" + unit] = ms.back();
    state.counters[name + "_frames"] = static_cast<double>(ms.size());
    if (unit != "_ms") return;
    state.counters[name + "_over16.7"] = late;
    state.counters[name + "_over33.3"] = twoLate;
}

// Opening the city map (template instance, widgets, the drawing of the progress) once its
// template and pictures are cached; the teardown is not timed.
void BM_CareerMapOpen(benchmark::State& state) {
    CareerScene scene(true, 1080, 1920);
    if (!scene.ui) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    CareerScene::Progress(3, 2);
    UiSmallMap::Ins()->SetShow(false);
    UiSmallMap::_ins->Hide();
    scene.world->Step();
    for (auto _ : state) {
        UiSmallMap* map = UiSmallMap::Ins();
        map->SetShow(false);
        benchmark::DoNotOptimize(map->CurPlayCase);
        state.PauseTiming();
        map->Hide();
        scene.world->Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CareerMapOpen)->Unit(benchmark::kMillisecond);

// The map's progress animation after a win (the route drawn with the plane), then the world
// map's unlock flight, frame by frame: the worst and the mean frame.
void Animations(benchmark::State& state, bool headless, int width, int height) {
    CareerScene scene(headless, width, height);
    if (!scene.ui) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    double mapFirst = 0, flightFirst = 0;
    std::vector<double> mapWall, mapCpu, flightWall, flightCpu;
    for (auto _ : state) {
        CareerScene::Progress(3, 2);
        UiSmallMap::Ins()->SetShow(true);
        scene.Frames(4.0f, mapFirst, mapWall, mapCpu);
        UiSmallMap::_ins->Hide();
        CareerScene::Progress(3, 4);
        UiBigCase* world = UiBigCase::Ins();
        world->SetShow();
        world->SetContePos(3);
        world->PlayAni(3);
        scene.Frames(3.5f, flightFirst, flightWall, flightCpu);
        world->Hide();
        scene.world->Step();
    }
    state.counters["map_first_ms"] = mapFirst;
    state.counters["flight_first_ms"] = flightFirst;
    Distribution(state, "map", mapWall);
    Distribution(state, "map_cpu", mapCpu);
    Distribution(state, "flight", flightWall);
    Distribution(state, "flight_cpu", flightCpu);
    Distribution(state, "overdraw", scene.cover, "");
}

void BM_CareerAnimations(benchmark::State& state) {
    Animations(state, true, 1080, 1920);
}
BENCHMARK(BM_CareerAnimations)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same in a 540 x 960 window (run under a display, e.g. xvfb-run); skipped without one.
void BM_CareerAnimationsWindowed(benchmark::State& state) {
    Animations(state, false, 540, 960);
}
BENCHMARK(BM_CareerAnimationsWindowed)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
