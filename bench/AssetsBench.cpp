#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "bench/QuietLog.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/SpriteAsset.h"
#include "engine/core/Random.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes EncodePng(int w, int h, const Bytes& rgba) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(rgba.data()), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    Bytes buffer(rgba.size() * 2 + 4096);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    IMG_SavePNG_RW(surface, rw, 0);
    buffer.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(surface);
    return buffer;
}

// A picture in the game's flat style: a soft vertical gradient in a rounded shape with an
// anti-aliased edge on a transparent ground, plus light grain so it does not compress to
// nothing.
Bytes Picture(int w, int h, int seed) {
    Bytes px(static_cast<std::size_t>(w) * h * 4);
    const float r = 0.2f * static_cast<float>(std::min(w, h));
    std::uint32_t grain = 2166136261u ^ static_cast<std::uint32_t>(seed);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float dx = std::max(0.0f, std::abs(x + 0.5f - w / 2.0f) - (w / 2.0f - r - 2));
            const float dy = std::max(0.0f, std::abs(y + 0.5f - h / 2.0f) - (h / 2.0f - r - 2));
            const float inside = std::clamp(r - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            grain = grain * 1664525u + 1013904223u;
            const int noise = static_cast<int>((grain >> 28) & 3);
            const float t = static_cast<float>(y) / static_cast<float>(h);
            auto* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = static_cast<std::uint8_t>(200 + 50 * t + noise);
            p[1] = static_cast<std::uint8_t>(80 + 90 * t + (seed * 13) % 40 + noise);
            p[2] = static_cast<std::uint8_t>(160 - 60 * t + noise);
            p[3] = static_cast<std::uint8_t>(255 * inside);
        }
    }
    return EncodePng(w, h, px);
}

std::string Template(int i) {
    std::string children;
    for (int c = 0; c < 40; ++c) {
        if (c) children += ",";
        children += R"({"name": "Item)" + std::to_string(c) +
                    R"(", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0.5, 0.5],
                    "anchoredPosition": [)" +
                    std::to_string(c * 12) + R"(, -40], "sizeDelta": [180, 220]},
                    "components": [{"type": "Image", "sprite": "Assets/Vorella/DynamicUI/icon)" +
                    std::to_string(c) + R"(.png", "raycastTarget": true},
                    {"type": "Button"}], "children": [{"name": "Text", "components": [{"type": "Text",
                    "text": "1031", "fontSize": 36, "color": [1, 1, 1, 1]}]}]})";
    }
    return R"({"name": "Panel)" + std::to_string(i) + R"(", "children": [)" + children + "]}";
}

struct Fixture {
    std::filesystem::path path;
    std::size_t bytes = 0;
};

// A 2 MB bundle of 100 assets: 60 pictures (half of them sprites with 9-slice settings),
// 30 panel templates and 10 tables.
const Fixture& BundleFile() {
    static const Fixture fixture = [] {
        eng::BundleWriter writer;
        for (int i = 0; i < 60; ++i) {
            const int w = 88 + (i * 37) % 150, h = 88 + (i * 53) % 150;
            const Bytes png = Picture(w, h, i);
            const std::string url = "Assets/Vorella/DynamicUI/icon" + std::to_string(i) + ".png";
            if (i % 2) {
                writer.Add(url, eng::AssetKind::Texture, png);
            } else {
                eng::SpriteMeta meta;
                meta.border = {8, 8, 8, 8};
                writer.Add(url, eng::AssetKind::Sprite, eng::EncodeSpriteAsset(png, meta));
            }
        }
        for (int i = 0; i < 30; ++i) {
            writer.Add("Assets/Vorella/Templates/Panel" + std::to_string(i) + ".json",
                       eng::AssetKind::Template, std::string_view(Template(i)));
        }
        // Tables fill the file up to 2 MiB (each entry also costs its name and 12 bytes).
        constexpr std::size_t kTotal = 2 * 1024 * 1024;
        const std::size_t sofar = writer.ToBytes().size() + 10 * (12 + 34);
        const std::size_t tableSize = sofar < kTotal ? (kTotal - sofar) / 10 : 1024;
        for (int i = 0; i < 10; ++i) {
            Bytes table(tableSize);
            for (std::size_t b = 0; b < table.size(); ++b)
                table[b] = static_cast<std::uint8_t>(b * 31 + i);
            writer.Add("Assets/Vorella/Tables/Table" + std::to_string(i) + ".bytes",
                       eng::AssetKind::TextAsset, table);
        }
        Fixture f;
        f.path = std::filesystem::temp_directory_path() / "vorella-bench-bundle.ab";
        writer.WriteFile(f.path);
        f.bytes = std::filesystem::file_size(f.path);
        return f;
    }();
    return fixture;
}

// Opens the bundle from disk and loads every asset in it (decoding pictures, parsing
// templates; LoadAll spreads the decoding over the background threads), then closes it
// destroying what was loaded.
void BM_BundleLoad(benchmark::State& state) {
    const bench::QuietLog quiet;
    const auto& file = BundleFile();
    std::size_t assets = 0;
    for (auto _ : state) {
        auto bundle = eng::Bundle::Open(file.path);
        auto loaded = bundle->LoadAll();
        assets = loaded.size();
        benchmark::DoNotOptimize(loaded.data());
        bundle->Unload(true);
    }
    state.counters["assets"] = static_cast<double>(assets);
    state.counters["MB"] = static_cast<double>(file.bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_BundleLoad)->Unit(benchmark::kMillisecond);

// The same, one asset at a time on this thread, as synchronous loads by url do it.
void BM_BundleLoadEach(benchmark::State& state) {
    const bench::QuietLog quiet;
    const auto& file = BundleFile();
    for (auto _ : state) {
        auto bundle = eng::Bundle::Open(file.path);
        for (const auto& name : bundle->AssetNames()) {
            benchmark::DoNotOptimize(bundle->LoadAsset(name).get());
        }
        bundle->Unload(true);
    }
}
BENCHMARK(BM_BundleLoadEach)->Unit(benchmark::kMillisecond);

// Only the open: read the file, check the CRC-32 and the asset table.
void BM_BundleOpen(benchmark::State& state) {
    const bench::QuietLog quiet;
    const auto& file = BundleFile();
    for (auto _ : state) {
        auto bundle = eng::Bundle::Open(file.path);
        benchmark::DoNotOptimize(bundle.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.bytes));
}
BENCHMARK(BM_BundleOpen)->Unit(benchmark::kMillisecond);

}  // namespace
