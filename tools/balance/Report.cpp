/*
 * Turns the results of a run into text: CsvText for the file, SamplingLine and SummaryLines for
 * the console. The figures are already computed; rates go through RateText or AppendRate, and
 * numbers with decimals through Fixed. Per-strategy arrays are indexed in the order of
 * kStrategies, so the rows and the entries of a line follow it.
 */
#include "tools/balance/Report.h"

#include <cstdio>

namespace balance {
namespace {

std::string Fixed(double value, int decimals) {
    char text[64];
    // Writes at most 64 bytes with the terminator and cuts off longer text.
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Percent(double fraction) {
    return Fixed(100 * fraction, 1) + "%";
}

// "best 97.1% [96.8-97.4]"
std::string RateText(Strategy strategy, const Rate& rate) {
    return std::string(StrategyName(strategy)) + " " + Percent(rate.Value()) + " [" +
           Fixed(100 * rate.Low(), 1) + "-" + Fixed(100 * rate.High(), 1) + "]";
}

// Five fields with no comma at either end, so the callers place the separators: 9712 wins of 10000
// shows give 10000,9712,0.9712,0.9677,0.9743.
void AppendRate(std::string& csv, const Rate& rate) {
    csv += std::to_string(rate.shows) + "," + std::to_string(rate.wins) + "," +
           Fixed(rate.Value(), 4) + "," + Fixed(rate.Low(), 4) + "," + Fixed(rate.High(), 4);
}

}  // namespace

std::string CsvText(const Results& results) {
    std::string csv =
        "row,city,case,strategy,shows,wins,win_rate,win_rate_low95,win_rate_high95,"
        "shows_played,diamonds,fans,gave_up\n";
    for (const CaseResult& show : results.cases) {
        for (std::size_t s = 0; s < kStrategies.size(); ++s) {
            // City 0 becomes an empty field, so a special case is not read as belonging to a city.
            csv += "case," + (show.city > 0 ? std::to_string(show.city) : std::string()) + "," +
                   std::to_string(show.liveCase) + "," + StrategyName(kStrategies[s]) + ",";
            AppendRate(csv, show.rate[s]);
            // Leaves the four career columns empty, so that a case row has the header's 13 fields
            // too.
            csv += ",,,,\n";
        }
    }
    for (const CityResult& city : results.cities) {
        for (std::size_t s = 0; s < kStrategies.size(); ++s) {
            // The double comma leaves the case column empty, as the row stands for several
            // sub-cases.
            csv += "city," + std::to_string(city.city) + ",," + StrategyName(kStrategies[s]) + ",";
            AppendRate(csv, city.rate[s]);
            csv += "," + Fixed(city.shows[s], 2) + "," + Fixed(city.diamonds[s], 1) + "," +
                   Fixed(city.fans[s], 1) + "," + std::to_string(city.gaveUp[s]) + "\n";
        }
    }
    return csv;
}

std::string SamplingLine(const Results& results) {
    return "balance: " + std::to_string(results.options.shows) + " careers per strategy (seed " +
           std::to_string(results.options.seed) +
           "); win rate = the first attempt of each sub-case, [low-high] = its 95 % Wilson "
           "interval; diamonds and fans = a career's mean after the city (a lost show retried, "
           "plain reward)";
}

std::vector<std::string> SummaryLines(const Results& results) {
    std::vector<std::string> lines;
    for (const CityResult& city : results.cities) {
        std::string line = "city " + std::to_string(city.city) + " (" +
                           std::to_string(city.firstCase) + "-" + std::to_string(city.lastCase) +
                           "):";
        for (std::size_t s = 0; s < kStrategies.size(); ++s)
            line += "  " + RateText(kStrategies[s], city.rate[s]);
        line += "  |";
        for (std::size_t s = 0; s < kStrategies.size(); ++s) {
            line += std::string(s == 0 ? " " : "; ") + StrategyName(kStrategies[s]) + " " +
                    Fixed(city.diamonds[s], 0) + " diamonds " + Fixed(city.fans[s], 0) + " fans";
            if (city.gaveUp[s] > 0) line += " (" + std::to_string(city.gaveUp[s]) + " gave up)";
        }
        lines.push_back(line);
    }
    std::string special = "special cases:";
    for (const CaseResult& show : results.cases) {
        if (show.city != 0) continue;
        special += "  " + std::to_string(show.liveCase) + ":";
        for (std::size_t s = 0; s < kStrategies.size(); ++s)
            special += " " + RateText(kStrategies[s], show.rate[s]);
    }
    // Added even without special cases, so the last line is the one for them either way.
    lines.push_back(special);
    return lines;
}

}  // namespace balance
