#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/live/PkData.h"

// The balance report's sampling: the game's own duel (LiveDuel) and reward rules (LiveRules)
// played over every sub-case of the career and the special cases, for three kinds of player.
namespace balance {

enum class Strategy { Best, Random, Idle };
inline constexpr std::array<Strategy, 3> kStrategies = {Strategy::Best, Strategy::Random,
                                                        Strategy::Idle};
// "best", "random", "idle".
const char* StrategyName(Strategy strategy);

// Wins out of shows, with the 95 % Wilson score interval of the win rate.
struct Rate {
    long long shows = 0;
    long long wins = 0;

    double Value() const;
    double Low() const;
    double High() const;
};

// One sub-case: the rate of its first attempts per strategy (index of kStrategies).
struct CaseResult {
    int liveCase = 0;
    int city = 0;  // 0 for a special case
    std::array<Rate, 3> rate;
};

// One city of the career, per strategy: the first attempts of its sub-cases pooled, and the
// career's means once the city's last sub-case is won.
struct CityResult {
    int city = 0;
    int firstCase = 0, lastCase = 0;
    std::array<Rate, 3> rate;
    std::array<double, 3> shows{};      // shows played since the career began
    std::array<double, 3> diamonds{};   // diamonds held
    std::array<double, 3> fans{};       // fans held
    std::array<long long, 3> gaveUp{};  // careers that gave up one of the city's sub-cases
};

struct Options {
    int shows = 10000;  // careers per strategy: the first attempts of each sub-case
    std::uint32_t seed = 1;
};

struct Results {
    Options options;
    std::vector<CaseResult> cases;  // the career's sub-cases in order, then the special cases
    std::vector<CityResult> cities;
    long long showsPlayed = 0;  // every show of every career and of the special cases
};

// Shows a career plays on one sub-case before giving it up (without its reward).
inline constexpr int kMaxShowsPerCase = 50;

// A show to sample: the plan of a sub-case, built from its PKLevel row.
struct ShowPlan {
    int liveCase;
    int city;  // 0 for a special case
    PkData plan;
};

// What the report reads from the tables.
struct Tables {
    std::vector<ShowPlan> plans;  // the career's sub-cases in order, then the special cases
    std::vector<float> delays;    // the opponent's delays
    int startDiamonds = 0;        // a new player's diamonds
};

// Loads the tables the duel reads (Constant, DressUp, PKLevel) from a built-in resources folder
// into the game's tables and builds every plan. Returns the faults (a missing or damaged table, a
// missing row, a plan naming pieces that have no row, no opponent delays); empty when all is well.
std::vector<std::string> LoadTables(const std::filesystem::path& resourcesFolder, Tables& tables);

// Plays the report. Each strategy plays `options.shows` careers: every sub-case of the career in
// order, each retried after a defeat (with the losing streak's bonus) until it is won or
// kMaxShowsPerCase shows are spent; a won show pays the plain reward. Each special case is played
// `options.shows` times more, as a first attempt. The source of chance is seeded from
// `options.seed` once per strategy.
Results Run(const Tables& tables, const Options& options);

}  // namespace balance
