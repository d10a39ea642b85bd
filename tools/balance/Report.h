#pragma once

#include <string>
#include <vector>

#include "tools/balance/Simulation.h"

namespace balance {

// balance.csv: a header, then one "case" row per sub-case and strategy (its first attempts: shows,
// wins, win rate and the rate's 95 % Wilson interval) and one "city" row per city and strategy
// (its sub-cases' first attempts pooled, and the career's means after the city: shows played,
// diamonds, fans, careers that gave a sub-case up). Special cases have no city.
std::string CsvText(const Results& results);

// What the report samples and the error it states, in one line.
std::string SamplingLine(const Results& results);

// One line per city, then one for the special cases.
std::vector<std::string> SummaryLines(const Results& results);

}  // namespace balance
