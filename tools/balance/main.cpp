// balance: how hard each live show is, from the game's own duel and reward rules.
//
//   balance [--data <packaged data folder>] [--out <folder>] [--shows N] [--seed N]
//
// Plays N careers per player strategy (best piece, random piece, idle; 10000 by default) over the
// tables of the data folder (the built one by default), prints one line per city and writes
// balance.csv and balance.png into the output folder (the current one by default). Bad tables:
// the faults on stderr, exit 1, nothing written. Bad arguments: usage, exit 2.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/assets/detail/FileIo.h"
#include "engine/core/Log.h"
#include "game/config/DataFolder.h"
#include "tools/balance/Plot.h"
#include "tools/balance/Report.h"
#include "tools/balance/Simulation.h"

namespace {

namespace fs = std::filesystem;

struct Arguments {
    fs::path data = DataFolder();
    fs::path out = ".";
    balance::Options options;
};

template <class T>
std::optional<T> Number(std::string_view text, T minimum) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < minimum) return {};
    return value;
}

std::optional<Arguments> Parse(int argc, char** argv) {
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (i + 1 >= argc) return {};
        const std::string_view value = argv[++i];
        if (flag == "--data") {
            arguments.data = value;
        } else if (flag == "--out") {
            arguments.out = value;
        } else if (flag == "--shows") {
            const auto shows = Number<int>(value, 1);
            if (!shows) return {};
            arguments.options.shows = *shows;
        } else if (flag == "--seed") {
            const auto seed = Number<std::uint32_t>(value, 0);
            if (!seed) return {};
            arguments.options.seed = *seed;
        } else {
            return {};
        }
    }
    return arguments;
}

std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Arguments> arguments = Parse(argc, argv);
    if (!arguments) {
        std::fprintf(stderr,
                     "usage: balance [--data <packaged data folder>] [--out <folder>] "
                     "[--shows N] [--seed N]\n");
        return 2;
    }
    // The faults are reported below, one line each; the engine's own log stays quiet.
    eng::Log::SetStderr(false);
    balance::Tables tables;
    const auto faults = balance::LoadTables(arguments->data / "Resources", tables);
    if (!faults.empty()) {
        std::fprintf(stderr, "balance: the tables in %s cannot be sampled:\n",
                     arguments->data.string().c_str());
        for (const std::string& fault : faults) std::fprintf(stderr, "  %s\n", fault.c_str());
        return 1;
    }

    const auto start = std::chrono::steady_clock::now();
    const balance::Results results = balance::Run(tables, arguments->options);
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;

    std::printf("%s\n", balance::SamplingLine(results).c_str());
    for (const std::string& line : balance::SummaryLines(results))
        std::printf("%s\n", line.c_str());
    std::printf("balance: %lld shows in %.2f s\n", results.showsPlayed, seconds.count());
    try {
        eng::detail::WriteFileAtomically(arguments->out / "balance.png", balance::PlotPng(results));
        eng::detail::WriteFileAtomically(arguments->out / "balance.csv",
                                         Bytes(balance::CsvText(results)));
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "balance: %s\n", error.what());
        return 1;
    }
    return 0;
}
