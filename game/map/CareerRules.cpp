/*
 * Turns the text cells of a map row into lists the city map can draw, and works out career limits
 * and progress. Ids, names, icons and prizes are separated by '_', while points are separated by
 * '&' with '_' between x and y. Bad data is logged and replaced by something drawable rather than
 * stopping the caller.
 */
#include "game/map/CareerRules.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/config/CellScalars.h"
#include "game/config/GlobalExcelData.h"
#include "game/config/StringUtility.h"
#include "game/core/PlayerData.h"

namespace {

constexpr int kStops = 4;
constexpr int kDefaultLastCase = 10;

// The parts of a cell between separators; an empty cell has none.
std::vector<std::string> Pieces(const std::string& cell, char sign) {
    std::vector<std::string> out;
    if (cell.empty()) return out;
    for (std::string_view part : cellsyntax::Split(cell, sign)) out.emplace_back(part);
    return out;
}

std::vector<eng::Vec2> Points(const std::string& cell, int city, const char* column) {
    std::vector<eng::Vec2> out;
    for (const std::string& point : Pieces(cell, '&')) {
        const std::vector<std::string> xy = Pieces(point, '_');
        if (xy.size() != 2) {
            eng::Log::Error("UiSmallMap: Map row " + std::to_string(city) + " " + column +
                            " has a point \"" + point + "\" that is not x_y");
            // A bad point still takes its place so that later points keep their index:
            // "12_34&5&7_8" gives {12, 34}, {0, 0}, {7, 8}.
            out.push_back({0, 0});
            continue;
        }
        out.push_back({static_cast<float>(StringUtility::StringToInt(xy[0])),
                       static_cast<float>(StringUtility::StringToInt(xy[1]))});
    }
    return out;
}

}  // namespace

// A value of zero or less counts as missing, so the result is always positive.
int LastCase() {
    const int last = StringUtility::StringToInt(GlobalExcelData::constantExcelData.GetParam1(10));
    if (last > 0) return last;
    eng::Log::Error("Career: constant 10 (the last case) is missing; using " +
                    std::to_string(kDefaultLastCase));
    return kDefaultLastCase;
}

CityRow ReadCityRow(const MapExcelItem& row) {
    CityRow city;
    for (const std::string& piece : Pieces(row.LevelID, '_')) {
        city.stops.push_back(StringUtility::StringToInt(piece));
    }
    // Only the stops are cut: "1_2_3_4_5" keeps 1 to 4. The other lists keep the length of their
    // own cells, longer or shorter, so check their sizes before indexing them by stop.
    if (static_cast<int>(city.stops.size()) > kStops) {
        eng::Log::Error("UiSmallMap: Map row " + std::to_string(row.id) + " lists " +
                        std::to_string(city.stops.size()) + " stops; drawing the first " +
                        std::to_string(kStops));
        city.stops.resize(kStops);
    }
    city.names = Pieces(row.IconNameID, '_');
    city.icons = Pieces(row.IconID, '_');
    city.prizes = Pieces(row.UnlockTypeID, '_');
    city.positions = Points(row.Position, row.id, "Position");
    city.anchors = Points(row.PlanePosition, row.id, "PlanePosition");
    return city;
}

// Counts the passed entries without comparing them with the city's ids. The result never exceeds
// `stops`: with 4 stops, 2 passed gives 2 and 5 passed gives 4, so it can serve as a count of
// stops to mark.
int PassedStops(int level, int stops) {
    const int passed = static_cast<int>(PlayerData::GetCurLiveCase(level).size());
    if (passed > stops) {
        eng::Log::Warning("UiSmallMap: case " + std::to_string(level) + " lists " +
                          std::to_string(passed) + " passed sub-cases for " +
                          std::to_string(stops) + " stops; the city counts as complete");
    }
    return std::min(passed, stops);
}
