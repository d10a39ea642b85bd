/*
 * Turns dressing text into slot and item pairs, and edits or queries that list by linear search so
 * that its order survives. Both ways of starting from text go through ParseDressing, while the Put
 * methods keep one entry per slot by overwriting a found key before they append. GetClashID joins
 * the list with the slot table to tell a caller which worn items a slot's rule names.
 */
#include "game/dress/RigItemData.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "game/config/GlobalExcelData.h"
#include "game/dress/DressText.h"

DressDic RigItemData::ParseDressing(std::string_view text) {
    DressDic out;
    if (text.empty()) return out;
    for (std::string_view pair : DressText::Split(text, '&')) {
        const auto parts = DressText::Split(pair, '_');
        const auto slot = parts.size() == 2 ? DressText::ParseInt(parts[0]) : std::nullopt;
        const auto item = parts.size() == 2 ? DressText::ParseInt(parts[1]) : std::nullopt;
        // Exactly two parts, both ints: "1_101&2_-1" becomes {1, 101} and {2, -1}, while "1" or
        // "1_x" throws.
        if (!slot || !item) {
            throw std::invalid_argument("dressing text: bad pair '" + std::string(pair) + "'");
        }
        for (const auto& [key, value] : out) {
            if (key == *slot) {
                throw std::invalid_argument("dressing text: slot " + std::to_string(*slot) +
                                            " given twice");
            }
        }
        out.emplace_back(*slot, *item);
    }
    return out;
}

// An absent slot and a slot stored as empty both give -1; HasSlot tells them apart.
int RigItemData::GetDressItemID(int type) const {
    for (const auto& [key, value] : DressBodyDataDic) {
        if (key == type) return value;
    }
    return -1;
}

bool RigItemData::HasSlot(int type) const {
    for (const auto& entry : DressBodyDataDic) {
        if (entry.first == type) return true;
    }
    return false;
}

void RigItemData::PutDressIDForType(int type, int id) {
    for (auto& [key, value] : DressBodyDataDic) {
        if (key == type) {
            value = id;
            return;
        }
    }
    DressBodyDataDic.emplace_back(type, id);
}

void RigItemData::PutDressItemID(int dressID, int id) {
    const auto* row = GlobalExcelData::dressUpExcelData.GetDressUpExcelItem(dressID);
    if (!row) {
        eng::Log::Error("RigItemData: dress item " + std::to_string(dressID) +
                        " has no dress-table row; the dressing is unchanged");
        return;
    }
    PutDressIDForType(row->SlotID, id);
}

void RigItemData::InitBodyData() {
    InitBodyData(std::string_view(dressStr));
}

void RigItemData::InitBodyData(std::string_view dress) {
    // Parsing finishes before the assignment, so a throw leaves the old pairs in place.
    DressBodyDataDic = ParseDressing(dress);
}

void RigItemData::InitBodyData(const DressDic& dic) {
    DressBodyDataDic = dic;
}

void RigItemData::InitBodyData(const eng::IntMap& dic) {
    DressBodyDataDic.assign(dic.begin(), dic.end());
}

std::vector<int> RigItemData::GetClashID(int type) const {
    std::vector<int> out;
    const auto* row = GlobalExcelData::slotExcelData.GetSlotExcelItem(type);
    if (!row) return out;
    for (std::string_view part : DressText::Split(row->UndressType, '_')) {
        const auto slot = DressText::ParseInt(part);
        if (!slot) continue;
        // With UndressType "3_5", slot 3 holding 301 and slot 5 absent, the result is {301, -1},
        // so callers must skip empty entries.
        out.push_back(*slot == -1 ? -1 : GetDressItemID(*slot));
    }
    return out;
}

eng::IntMap RigItemData::ToIntMap() const {
    return {DressBodyDataDic.begin(), DressBodyDataDic.end()};
}
