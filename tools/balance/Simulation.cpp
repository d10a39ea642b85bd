/*
 * Plays simulated careers through the game's duel and counts the outcomes. LoadTables must come
 * first: it fills the game's global tables, then the plans, the opponent's delays and the starting
 * diamonds that Run takes. Run gives one LiveDuel a chooser per strategy, which picks a piece or
 * returns -1, and writes into results.cases by the index of the plan and into results.cities by
 * city number less one. Chance comes from the shared eng::Random, so the order of the shows
 * matters to what a seed gives.
 */
#include "tools/balance/Simulation.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/config/Career.h"
#include "game/config/GlobalExcelData.h"
#include "game/config/StringUtility.h"
#include "game/config/TableAsset.h"
#include "game/live/LiveDuel.h"
#include "game/live/LiveRules.h"

namespace balance {
namespace {

constexpr double kZ95 = 1.959964;
// The division must leave no remainder: LoadTables numbers the cities by the same count, and Run
// uses that number less one as an index into this many results.
constexpr int kCities = Career::kLastSubCase / Career::kSubCasesPerCity;

// The strongest piece the row shows unlocked, the first of equals (a player who watches no video).
int ChooseBest(const LiveDuel& duel, const LiveRules::Three& shown) {
    int pick = -1;
    for (int k = 0; k < 3; ++k) {
        if (shown[k] == 0 && (pick < 0 || duel.CurSource[k] > duel.CurSource[pick])) pick = k;
    }
    return pick;
}

// Any piece the row shows unlocked, with equal chance.
int ChooseAny(const LiveDuel&, const LiveRules::Three& shown) {
    std::array<int, 3> open{};
    int count = 0;
    for (int k = 0; k < 3; ++k) {
        if (shown[k] == 0) open[count++] = k;
    }
    // The unlocked indexes are packed at the front of open: shown 0, 1, 0 gives 0 and 2 with a
    // count of 2. The draw relies on Range leaving out its upper bound.
    return count == 0 ? -1 : open[eng::Random::Range(0, count)];
}

int StayIdle(const LiveDuel&, const LiveRules::Three&) {
    return -1;
}

LiveDuel::Chooser ChooserOf(Strategy strategy) {
    switch (strategy) {
        case Strategy::Best:
            return ChooseBest;
        case Strategy::Random:
            return ChooseAny;
        case Strategy::Idle:
            break;
    }
    return StayIdle;
}

// The Wilson score interval's centre and half width.
std::pair<double, double> Wilson(const Rate& rate) {
    // No shows give 0 to 0 instead of a division by zero.
    if (rate.shows <= 0) return {0, 0};
    const double n = static_cast<double>(rate.shows);
    const double p = static_cast<double>(rate.wins) / n;
    const double z2 = kZ95 * kZ95;
    const double denominator = 1 + z2 / n;
    // The centre is drawn from p towards one half, which keeps the interval useful at the
    // extremes: 10 wins of 10 give a centre of 0.861 and a half width of 0.139, so 0.722 to 1.
    const double centre = (p + z2 / (2 * n)) / denominator;
    const double half = kZ95 * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / denominator;
    return {centre, half};
}

void AddPlan(int liveCase, int city, Tables& tables, std::vector<std::string>& faults) {
    const PKLevelExcelItem* row = GlobalExcelData::pKLevelExcelData.GetPKLevelExcelItem(liveCase);
    if (!row) {
        faults.push_back("PKLevel " + std::to_string(liveCase) + ": no row");
        return;
    }
    tables.plans.push_back({liveCase, city, PkData(*row)});
    if (tables.plans.back().plan.TurnCount() == 0)
        faults.push_back("PKLevel " + std::to_string(liveCase) + ": no turns in DressupID");
}

}  // namespace

const char* StrategyName(Strategy strategy) {
    switch (strategy) {
        case Strategy::Best:
            return "best";
        case Strategy::Random:
            return "random";
        case Strategy::Idle:
            break;
    }
    return "idle";
}

double Rate::Value() const {
    return shows > 0 ? static_cast<double>(wins) / static_cast<double>(shows) : 0;
}

double Rate::Low() const {
    const auto [centre, half] = Wilson(*this);
    return std::max(0.0, centre - half);
}

double Rate::High() const {
    const auto [centre, half] = Wilson(*this);
    return std::min(1.0, centre + half);
}

std::vector<std::string> LoadTables(const std::filesystem::path& resourcesFolder, Tables& tables) {
    std::vector<std::string> faults;
    const eng::LogCapture log;
    bool loaded = LoadTableAsset(resourcesFolder, "Constant", GlobalExcelData::constantExcelData);
    // The &= still calls the loader after a failure, so one run reports the faults of all three
    // tables.
    loaded &= LoadTableAsset(resourcesFolder, "DressUp", GlobalExcelData::dressUpExcelData);
    loaded &= LoadTableAsset(resourcesFolder, "PKLevel", GlobalExcelData::pKLevelExcelData);
    if (loaded) {
        const std::string diamonds = GlobalExcelData::constantExcelData.GetParam1(6);
        if (diamonds.empty()) faults.push_back("Constant 6: no diamonds for a new player");
        tables.startDiamonds = StringUtility::StringToInt(diamonds);
        tables.delays = LiveDuel::ReadOpponentDelays();
        // With four sub-cases per city, 1 to 4 fall in city 1 and 5 starts city 2.
        for (int liveCase = 1; liveCase <= Career::kLastSubCase; ++liveCase)
            AddPlan(liveCase, (liveCase - 1) / Career::kSubCasesPerCity + 1, tables, faults);
        for (int liveCase : Career::kSpecialCases) AddPlan(liveCase, 0, tables, faults);
    }
    // The capture has been open since the top, so this also picks up errors logged while the
    // delays and plans were read.
    for (const eng::LogCapture::Entry& entry : log.Entries()) {
        if (entry.level == eng::LogLevel::Error) faults.push_back(entry.text);
    }
    return faults;
}

Results Run(const Tables& tables, const Options& options) {
    Results results;
    results.options = options;
    for (const ShowPlan& show : tables.plans)
        results.cases.push_back({show.liveCase, show.city, {}});
    for (int city = 1; city <= kCities; ++city) {
        results.cities.push_back({city,
                                  (city - 1) * Career::kSubCasesPerCity + 1,
                                  city * Career::kSubCasesPerCity,
                                  {},
                                  {},
                                  {},
                                  {},
                                  {}});
    }

    LiveDuel duel;
    duel.AiWaitTime = tables.delays;
    for (std::size_t s = 0; s < kStrategies.size(); ++s) {
        // Each strategy starts its own sequence, so its results do not depend on how many numbers
        // the one before it drew. The unsigned sum wraps: seed 1 gives 1, 0x9E3779BA and
        // 0x3C6EF373.
        eng::Random::Seed(options.seed + static_cast<std::uint32_t>(s) * 0x9E3779B9u);
        const LiveDuel::Chooser choose = ChooserOf(kStrategies[s]);
        for (int career = 0; career < options.shows; ++career) {
            int liveGameNum = 0;
            int livelosenub = 0;
            long long diamonds = tables.startDiamonds;
            long long fans = 0;
            long long played = 0;
            for (std::size_t i = 0; i < tables.plans.size(); ++i) {
                const ShowPlan& show = tables.plans[i];
                if (show.city == 0) continue;
                CityResult& city = results.cities[static_cast<std::size_t>(show.city - 1)];
                for (int attempt = 0;; ++attempt) {
                    duel.BeginDuel(show.liveCase, show.plan);
                    duel.PlayThrough(choose, livelosenub);
                    const bool won = duel.PlayerWins();
                    LiveRules::CountShow(won, liveGameNum, livelosenub);
                    ++played;
                    // Retries are left out of the rate: they happen only after defeats and are
                    // played with the losing count, so they would skew it.
                    if (attempt == 0) {
                        Rate& rate = results.cases[i].rate[s];
                        ++rate.shows;
                        rate.wins += won ? 1 : 0;
                    }
                    if (won) {
                        diamonds += LiveRules::kWinDiamonds;
                        fans += LiveRules::WonFans(duel.OwnFans, liveGameNum);
                        break;
                    }
                    // The 50th defeat (attempt 49) ends it; the career goes on to the next
                    // sub-case without the reward.
                    if (attempt + 1 >= kMaxShowsPerCase) {
                        ++city.gaveUp[s];
                        break;
                    }
                }
                // Running totals since the career began, taken when the city's last sub-case is
                // over, whether won or given up.
                if (show.liveCase == city.lastCase) {
                    city.shows[s] += static_cast<double>(played);
                    city.diamonds[s] += static_cast<double>(diamonds);
                    city.fans[s] += static_cast<double>(fans);
                }
            }
            results.showsPlayed += played;
        }
        // Played after the careers and with a losing count of 0, so special cases leave the random
        // numbers of this strategy's careers unchanged.
        for (std::size_t i = 0; i < tables.plans.size(); ++i) {
            const ShowPlan& show = tables.plans[i];
            if (show.city != 0) continue;
            Rate& rate = results.cases[i].rate[s];
            for (int n = 0; n < options.shows; ++n) {
                duel.BeginDuel(show.liveCase, show.plan);
                duel.PlayThrough(choose, 0);
                ++rate.shows;
                rate.wins += duel.PlayerWins() ? 1 : 0;
            }
            results.showsPlayed += options.shows;
        }
    }

    // Guards the division when no careers were asked for.
    const double careers = std::max(1, options.shows);
    for (CityResult& city : results.cities) {
        for (std::size_t s = 0; s < kStrategies.size(); ++s) {
            city.shows[s] /= careers;
            city.diamonds[s] /= careers;
            city.fans[s] /= careers;
        }
    }
    // Pooling adds the counts rather than averaging the rates, so the city's interval reflects the
    // larger number of shows.
    for (const CaseResult& show : results.cases) {
        if (show.city == 0) continue;
        CityResult& city = results.cities[static_cast<std::size_t>(show.city - 1)];
        for (std::size_t s = 0; s < kStrategies.size(); ++s) {
            city.rate[s].shows += show.rate[s].shows;
            city.rate[s].wins += show.rate[s].wins;
        }
    }
    return results;
}

}  // namespace balance
