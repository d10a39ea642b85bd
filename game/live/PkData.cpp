/*
 * Turns the text cells of a PKLevel row into the per-turn lists of a show and re-draws single
 * turns on request. The constructor parses the cells, grows the four lists together and lets
 * SetTurn fill the new entry; NewPkRam later picks ids from the row's RandomID pools and goes
 * through the same SetTurn, so scores and ad flags follow the ids.
 */
#include "game/live/PkData.h"

#include <string>

#include "engine/core/Log.h"
#include "game/config/GlobalExcelData.h"
#include "game/config/StringUtility.h"

namespace {

// Parses "12_34" to {12, 34}. A lone "12" is logged and gives {12, 0}, an unreadable cell gives
// {0, 0}, and values after the second are ignored.
std::array<int, 2> TwoInts(const std::string& cell, const char* column, int id) {
    std::array<int, 2> out{};
    const auto values = StringUtility::StringToIntArray(cell, '_');
    if (!values || values->size() < 2) {
        eng::Log::Error("PKLevel " + std::to_string(id) + ": " + column + " \"" + cell +
                        "\" is not two ids joined by _");
    }
    if (values) {
        for (std::size_t i = 0; i < values->size() && i < 2; ++i) out[i] = (*values)[i];
    }
    return out;
}

// '&' parts the groups and '_' the ids: "1_2_3&4_5" gives {1,2,3} and {4,5}. A group without an
// array becomes an empty vector, so later groups keep their index.
std::vector<std::vector<int>> Groups(const std::string& cell) {
    std::vector<std::vector<int>> out;
    const auto groups = StringUtility::StringToIntArray2D(cell, '&', '_');
    if (!groups) return out;
    for (const auto& group : *groups) out.push_back(group.array.value_or(std::vector<int>{}));
    return out;
}

}  // namespace

PkData::PkData(const PKLevelExcelItem& row) : excconfig(&row) {
    peopleid = TwoInts(row.CharacterID, "CharacterID", row.id);
    for (std::vector<int>& group : Groups(row.DressupID)) {
        if (group.empty()) {
            eng::Log::Error("PKLevel " + std::to_string(row.id) + ": an empty DressupID group");
            continue;
        }
        if (group.size() != 3) {
            eng::Log::Error("PKLevel " + std::to_string(row.id) + ": a DressupID group of " +
                            std::to_string(group.size()) + " ids, not 3");
        }
        Turn ids{};
        // The index is capped at the group's last id: {7, 8} becomes 7, 8, 8. Of a longer group
        // only the first three ids are used.
        for (std::size_t k = 0; k < 3; ++k) ids[k] = group[std::min(k, group.size() - 1)];
        PkList.emplace_back();
        PkSourceList.emplace_back();
        PkFanceList.emplace_back();
        PkAdList.emplace_back();
        SetTurn(PkList.size() - 1, ids);
    }
    talkid = TwoInts(row.Bubble, "Bubble", row.id);
}

// Writes one index of all four lists, so the entry must already exist in each; the constructor
// appends to them before calling.
void PkData::SetTurn(std::size_t index, const Turn& ids) {
    PkList[index] = ids;
    for (std::size_t k = 0; k < 3; ++k) {
        const DressUpExcelItem* piece =
            GlobalExcelData::dressUpExcelData.GetDressUpExcelItem(ids[k]);
        if (!piece) {
            eng::Log::Error("DressUp " + std::to_string(ids[k]) + ": no row (PKLevel " +
                            std::to_string(excconfig ? excconfig->id : 0) + ")");
        }
        PkSourceList[index][k] = piece ? piece->Score : 0;
        PkFanceList[index][k] = piece ? piece->Score : 0;
        PkAdList[index][k] = piece ? piece->ShowAD : 0;
    }
}

void PkData::NewPkRam(int index) {
    if (index < 0 || index >= TurnCount()) {
        eng::Log::Error("PkData: no turn " + std::to_string(index) + " to re-draw");
        return;
    }
    const auto pools = Groups(excconfig->RandomID);
    if (static_cast<std::size_t>(index) >= pools.size() || pools[index].empty()) {
        eng::Log::Error("PKLevel " + std::to_string(excconfig->id) +
                        ": RandomID has no pool for turn " + std::to_string(index) +
                        "; the choices stay");
        return;
    }
    const std::vector<int>& pool = pools[index];
    const int n = static_cast<int>(pool.size());
    Turn ids{};
    // With a pool of 5, cursor 0 picks positions 0, 1, 2 and moves to 3; the next draw picks 3, 4,
    // 0, and the cursor, now 6, restarts at 0.
    for (int k = 0; k < 3; ++k) ids[k] = pool[(ramnub + k) % n];
    SetTurn(static_cast<std::size_t>(index), ids);
    ramnub += 3;
    if (ramnub > n - 1) ramnub = 0;
}
