#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "bench/QuietLog.h"
#include "engine/core/World.h"
#include "engine/render/Png.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/config/DataFolder.h"
#include "game/photo/GardenTool.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A studio screen: the baked backdrop picture the studio shows full-screen (a soft gradient
// when the packaged data is not there) and a few hundred smaller pictures over it.
void BuildStudio(eng::World& world) {
    std::string error;
    std::optional<eng::Bitmap> art = eng::ReadPng(
        (DataFolder() / "Loose/Assets/Vorella/DynamicUI/bgitem/3.png").string(), error);
    if (!art) {
        art = eng::Bitmap{1080, 1920, std::vector<std::uint8_t>(1080 * 1920 * 4, 255)};
        for (std::size_t i = 0; i < art->rgba.size(); i += 4)
            art->rgba[i] = static_cast<std::uint8_t>(i / 4 / 1080 / 8);
    }
    auto backdrop = eng::ToTexture(*art, "backdrop");
    eng::Node& canvas = eng::CreateCanvas(world, "Canvas", 0, 0);
    eng::Node& bg = canvas.AddChild("backdrop");
    bg.rect().anchorMin = {0, 0};
    bg.rect().anchorMax = {1, 1};
    bg.rect().sizeDelta = {0, 0};
    bg.AddComponent<eng::Image>().sprite = eng::Sprite::FromTexture(backdrop);
    std::vector<std::uint8_t> small(128 * 128 * 4, 200);
    auto cell = std::make_shared<eng::Texture>(128, 128, std::move(small), "cell");
    for (int i = 0; i < 300; ++i) {
        eng::Node& n = canvas.AddChild("cell");
        n.rect().anchoredPosition = {static_cast<float>(i % 15) * 70 - 490,
                                     static_cast<float>(i / 15) * 90 - 900};
        n.rect().sizeDelta = {64, 64};
        n.AddComponent<eng::Image>().sprite = eng::Sprite::FromTexture(cell);
    }
}

// Sets up and, when it goes, tears down what the photo benchmarks use: the log kept off stderr,
// the pictures folder (GardenTool::kOverrideEnv, put back as it was) and the pictures in it.
struct Studio {
    bench::QuietLog quiet;
    eng::World world{eng::WorldConfig{1.0f / 60}};
    std::unique_ptr<eng::UiSystem> ui;
    fs::path folder =
        fs::temp_directory_path() / ("vorella-photobench-" + std::to_string(::getpid()));

    std::optional<std::string> picturesBefore;

    explicit Studio(benchmark::State& state) {
        if (const char* before = std::getenv(GardenTool::kOverrideEnv)) picturesBefore = before;
        ::setenv(GardenTool::kOverrideEnv, folder.c_str(), 1);
        eng::Screen::SetSize(1080, 1920);
        std::string error;
        ui = eng::UiSystem::Create(world, eng::UiSystemConfig{}, error);
        if (!ui) {
            state.SkipWithError(error.c_str());
            return;
        }
        BuildStudio(world);
        world.Step();
    }
    ~Studio() {
        if (picturesBefore)
            ::setenv(GardenTool::kOverrideEnv, picturesBefore->c_str(), 1);
        else
            ::unsetenv(GardenTool::kOverrideEnv);
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    Studio(const Studio&) = delete;
    Studio& operator=(const Studio&) = delete;

    // The capture of this frame, as the studio takes it.
    std::shared_ptr<eng::Texture> Capture() {
        std::shared_ptr<eng::Texture> picture;
        ui->RequestCapture(*GardenTool::CaptureArea(1080, 1920, false),
                           [&](const eng::Bitmap& b) { picture = eng::ToTexture(b, "photo"); });
        world.Step();
        return picture;
    }
};

// From the frame that is captured to the file in place: the capture of the 1080 x 1920 screen,
// the PNG encoding and the no-replace write (what the worker does, timed here in line).
void BM_PhotoCaptureAndSave(benchmark::State& state) {
    Studio studio(state);
    if (!studio.ui) return;
    std::time_t stamp = 1772586309;
    for (auto _ : state) {
        std::shared_ptr<eng::Texture> picture = studio.Capture();
        const GardenTool::SaveResult saved =
            GardenTool::WritePicture(*picture, studio.folder, ++stamp);
        if (!saved.ok()) state.SkipWithError(saved.error.c_str());
    }
    state.counters["bytes"] = static_cast<double>(
        fs::file_size(studio.folder / (GardenTool::PictureStem(stamp) + ".png")));
}
BENCHMARK(BM_PhotoCaptureAndSave)->Unit(benchmark::kMillisecond)->UseRealTime();

// The game's frames while a photo is written on the worker: the longest one must stay a frame
// of a smooth game (33 ms); "write_ms" is the press-to-file time with the worker.
void BM_FramesWhileAPhotoIsWritten(benchmark::State& state) {
    Studio studio(state);
    if (!studio.ui) return;
    double longest = 0, writes = 0, writeTotal = 0, frames = 0;
    for (auto _ : state) {
        const Clock::time_point pressed = Clock::now();
        std::shared_ptr<eng::Texture> picture = studio.Capture();
        const auto pending = GardenTool::StartWrite(picture);
        while (!pending->finished.load(std::memory_order_acquire)) {
            const Clock::time_point start = Clock::now();
            studio.world.Step();
            longest = std::max(
                longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            ++frames;
        }
        writeTotal += std::chrono::duration<double, std::milli>(Clock::now() - pressed).count();
        ++writes;
        if (!pending->result.ok()) state.SkipWithError(pending->result.error.c_str());
    }
    state.counters["max_frame_ms"] = longest;
    state.counters["write_ms"] = writes ? writeTotal / writes : 0;
    state.counters["frames_per_write"] = writes ? frames / writes : 0;
}
BENCHMARK(BM_FramesWhileAPhotoIsWritten)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(8);

}  // namespace
