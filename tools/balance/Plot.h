#pragma once

#include <cstdint>
#include <vector>

#include "tools/balance/Simulation.h"

namespace balance {

// balance.png: the win rate of each strategy across the career's sub-cases, with each rate's
// 95 % interval shaded, the cities marked and the best piece's target band, and the special
// cases beside it. The same results always give the same bytes.
std::vector<std::uint8_t> PlotPng(const Results& results);

}  // namespace balance
