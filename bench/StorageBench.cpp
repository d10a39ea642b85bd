#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/storage/SaveCodec.h"
#include "engine/storage/SaveStore.h"

namespace {

// A folder on the disk that holds the user data (the system temp folder), removed afterwards.
class BenchFolder {
  public:
    BenchFolder() {
        std::string templ =
            (std::filesystem::temp_directory_path() / "vorella-bench-XXXXXX").string();
        if (!mkdtemp(templ.data())) std::abort();
        path_ = templ;
    }
    ~BenchFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// 100 keys of the kinds a profile holds: counters, switches, a name, lists and maps.
eng::SaveValues HundredKeys() {
    eng::SaveValues v;
    for (int i = 0; i < 60; ++i) v.emplace("counter" + std::to_string(i), i * 37);
    for (int i = 0; i < 20; ++i) v.emplace("switch" + std::to_string(i), i % 2 == 0);
    for (int i = 0; i < 8; ++i)
        v.emplace("text" + std::to_string(i), "Player name " + std::to_string(i));
    for (int i = 0; i < 6; ++i) v.emplace("list" + std::to_string(i), eng::IntList(20, i));
    for (int i = 0; i < 3; ++i) {
        eng::IntMap m;
        for (int k = 99; k <= 114; ++k) m[k] = k * 1000 + i;
        v.emplace("map" + std::to_string(i), m);
    }
    for (int i = 0; i < 3; ++i) {
        eng::IntListMap m;
        for (int k = 1; k <= 10; ++k) m[k] = {4 * k - 3, 4 * k - 2, 4 * k - 1};
        v.emplace("progress" + std::to_string(i), m);
    }
    return v;
}

// Syncing a 100-key save file through the store: encoding, the spare's write and fsync, the two
// swaps that keep the previous copy, and the fsync of the folder.
void BM_SaveSync(benchmark::State& state) {
    BenchFolder folder;
    eng::SaveStore store(folder.path());
    if (!store.StoreValues("Profile/Main.save", HundredKeys())) state.SkipWithError("no save");
    eng::SaveFile file = store.Open("Profile/Main.save");
    for (auto _ : state) {
        file.Set("counter0", static_cast<int>(state.iterations()));
        if (!file.Sync()) state.SkipWithError("sync failed");
    }
    state.counters["keys"] = static_cast<double>(file.values().size());
}
BENCHMARK(BM_SaveSync)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The floor: the same bytes written to one file with a plain open, write, fsync and close, as an
// unprotected save would do it.
void BM_SaveSyncFloor(benchmark::State& state) {
    BenchFolder folder;
    const std::string bytes = eng::EncodeSave(HundredKeys());
    const std::string path = (folder.path() / "Main.save").string();
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 ||
            ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            ::fsync(fd) != 0 || ::close(fd) != 0) {
            state.SkipWithError("write failed");
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_SaveSyncFloor)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
