#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

struct MapExcelItem;

// The career's rules the map screens share, read from the tables and the profile.

// The last case of the career: constant 10 (10 when the constant is missing or not positive,
// logged).
int LastCase();

// What the city map draws of one Map row: at most four stops (extra ones are logged and left
// out), with their names, pictures, prizes, positions, and the eight route anchors. A
// malformed cell gives an empty list (logged), which the map draws as no stop.
struct CityRow {
    std::vector<int> stops;
    std::vector<std::string> names, icons, prizes;
    std::vector<eng::Vec2> positions, anchors;
};
CityRow ReadCityRow(const MapExcelItem& row);

// The number of stops of case `level` already passed, at most `stops`: a longer list (a damaged
// or edited save) counts as the whole city passed.
int PassedStops(int level, int stops);
