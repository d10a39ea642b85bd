#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/QuietLog.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/TextAsset.h"
#include "game/ResourceFramework/BundleManager.h"
#include "game/ResourceFramework/Loader.h"
#include "game/ResourceFramework/ResourceManager.h"
#include "tests/game/ResourceFramework/TestAccess.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

void U16(Bytes& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xff));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Str(Bytes& out, const std::string& text) {
    out.push_back(static_cast<std::uint8_t>(text.size()));  // urls here are under 128 bytes
    out.insert(out.end(), text.begin(), text.end());
}

// The resource framework as a new process has it, on entry and on exit.
struct FreshFramework {
    FreshFramework() { ResourceFramework::TestAccess::Reset(); }
    ~FreshFramework() { ResourceFramework::TestAccess::Reset(); }
};

std::string UrlOf(int i) {
    return "Assets/Vorella/Templates/Item" + std::to_string(i) + ".bytes";
}

// A packaged data folder with one bundle of 100 small assets, its platform manifest and the
// manifest tables, made the packaged data folder (VORELLA_CONTENT_DIR) while it lives; removed
// afterwards, with the variable as it was before, so later benchmarks read the shipped content.
class BenchContent {
  public:
    static constexpr int kAssets = 100;

    BenchContent() {
        std::string templ = (fs::temp_directory_path() / "vorella-bench-XXXXXX").string();
        if (!mkdtemp(templ.data())) std::abort();
        root_ = templ;
        const fs::path folder = root_ / "AssetBundle" / "Android";
        eng::BundleWriter bundle;
        Bytes urls, holders, needs;
        U16(urls, kAssets);
        U16(holders, 1);
        Str(holders, "vorella_templates.ab");
        U16(holders, kAssets);
        for (int i = 0; i < kAssets; ++i) {
            bundle.Add(UrlOf(i), eng::AssetKind::TextAsset, std::string(256, 'x'));
            Str(urls, UrlOf(i));
            U16(holders, static_cast<unsigned>(i));
        }
        U16(needs, 0);
        bundle.WriteFile(folder / "vorella_templates.ab");
        eng::BundleManifestWriter platform;
        platform.Add("vorella_templates.ab");
        platform.WriteFile(folder / "Android");
        eng::BundleWriter manifest;
        manifest.Add("Assets/Temp/Resource.bytes", eng::AssetKind::TextAsset, urls);
        manifest.Add("Assets/Temp/Bundle.bytes", eng::AssetKind::TextAsset, holders);
        manifest.Add("Assets/Temp/Dependency.bytes", eng::AssetKind::TextAsset, needs);
        manifest.WriteFile(folder / "manifest.ab");
        if (const char* before = std::getenv("VORELLA_CONTENT_DIR")) before_ = before;
        ::setenv("VORELLA_CONTENT_DIR", root_.c_str(), 1);
    }
    ~BenchContent() {
        if (before_)
            ::setenv("VORELLA_CONTENT_DIR", before_->c_str(), 1);
        else
            ::unsetenv("VORELLA_CONTENT_DIR");
        fs::remove_all(root_);
    }
    BenchContent(const BenchContent&) = delete;
    BenchContent& operator=(const BenchContent&) = delete;

  private:
    fs::path root_;
    std::optional<std::string> before_;
};

// One synchronous load through the loader of an asset whose bundle is already open (another
// holder keeps it open, as a panel's own resource does), then the end of the frame that frees
// the released resource. The object handed out is kept, as the panels' caches keep theirs.
void BM_ResourceLoadUnload(benchmark::State& state) {
    const bench::QuietLog quiet;
    // The loader initialises once per process: each run starts the framework afresh over its own
    // folder and leaves it fresh again, so no other benchmark meets this folder.
    const BenchContent content;
    const FreshFramework fresh;
    using ResourceFramework::Loader;
    using ResourceFramework::ResourceManager;
    Loader::startup.loadEdit = []() -> std::optional<bool> { return false; };
    const std::string url = UrlOf(42);
    const auto kept = Loader::LoadAsset<eng::TextAsset>(url);
    if (!kept) {
        state.SkipWithError("the asset did not load");
        return;
    }
    const auto holder = ResourceFramework::BundleManager::instance.Load("vorella_templates.ab");
    ResourceManager::instance.EndFrame();
    for (auto _ : state) {
        auto asset = Loader::LoadAsset<eng::TextAsset>(url);
        benchmark::DoNotOptimize(asset);
        ResourceManager::instance.EndFrame();
    }
    ResourceFramework::BundleManager::instance.UnLoad(holder);
    ResourceManager::instance.EndFrame();
}
BENCHMARK(BM_ResourceLoadUnload);

}  // namespace
