/*
 * Times one World::Step over a fixed UI scene, once headless and once windowed. Both benchmarks go
 * through DrawScene, which creates the UI system on a fresh world, fills it with BuildScene, and
 * steps once untimed before the measured loop. The draw list left by the last step supplies the
 * reported counters.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/QuietLog.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

// 2,000 sprites and 200 labels spread over a 1080 x 1920 screen, every one visible.
void BuildScene(eng::World& world) {
    std::vector<std::uint8_t> px(64 * 64 * 4, 255);
    auto texture = std::make_shared<eng::Texture>(64, 64, std::move(px), "bench");
    auto sprite = std::make_shared<eng::Sprite>(texture, eng::RectI{0, 0, 64, 64});
    eng::Node& canvas = eng::CreateCanvas(world, "Canvas", 0, 0);
    for (int i = 0; i < 2000; ++i) {
        eng::Node& n = canvas.AddChild("Image");
        // Forty columns by fifty rows: i = 1999 gives column 39, row 49, so offsets (504, 864).
        n.rect().anchoredPosition = {static_cast<float>(i % 40) * 26 - 510,
                                     static_cast<float>(i / 40) * 36 - 900};
        n.rect().sizeDelta = {48, 48};
        auto& image = n.AddComponent<eng::Image>();
        image.sprite = sprite;
        image.color = {1, 0.5f, 0.7f, 0.8f};
    }
    for (int i = 0; i < 200; ++i) {
        eng::Node& n = canvas.AddChild("Label");
        // Four columns by fifty rows; the 36-unit row step equals the label height, so rows touch
        // without overlapping.
        n.rect().anchoredPosition = {static_cast<float>(i % 4) * 260 - 390,
                                     static_cast<float>(i / 4) * 36 - 900};
        n.rect().sizeDelta = {250, 36};
        auto& text = n.AddComponent<eng::Text>();
        // The number makes each label's string different, from 1000 to 1199.
        text.text = "粉丝 " + std::to_string(1000 + i);
        text.fontSize = 28;
    }
}

void DrawScene(benchmark::State& state, bool headless) {
    // Declared first, so destroyed last: stderr logging stays off while the UI system and world
    // are torn down.
    const bench::QuietLog quiet;
    eng::World world(eng::WorldConfig{1.0f / 60});
    eng::UiSystemConfig config;
    config.headless = headless;
    std::string error;
    auto ui = eng::UiSystem::Create(world, config, error);
    if (!ui) {
        state.SkipWithError(error.c_str());
        return;
    }
    BuildScene(world);
    // Keeps the first frame's one-time work out of the timings.
    world.Step();
    for (auto _ : state) {
        world.Step();
    }
    state.counters["commands"] = static_cast<double>(ui->lastDrawList().commands().size());
    state.counters["triangles"] = static_cast<double>(ui->lastDrawList().indices().size() / 3);
}

// One whole frame (draw walk, software rasterising of the surface) offscreen.
void BM_DrawScene(benchmark::State& state) {
    DrawScene(state, true);
}
BENCHMARK(BM_DrawScene)->Unit(benchmark::kMillisecond);

// The same in a window (run under a display, e.g. xvfb-run); skipped without one.
void BM_DrawSceneWindowed(benchmark::State& state) {
    DrawScene(state, false);
}
BENCHMARK(BM_DrawSceneWindowed)->Unit(benchmark::kMillisecond);

}  // namespace
