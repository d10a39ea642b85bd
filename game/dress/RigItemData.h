#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/storage/SaveValue.h"

// A dressing map: slot id -> item id (kNoItem for an empty slot; key kBodyColourKey holds the
// body colour id), in insertion order. Saved outfits come back sorted by key (eng::IntMap);
// the content's slot ids ascend, so the order they draw in is the same.
using DressDic = std::vector<std::pair<int, int>>;

// The dressing of one character: what is worn in each slot. Only the map; the character draws it
// (RigPeopleItem). Main thread.
class RigItemData {
  public:
    // The person's initial dressing text (people table `InitialDressUp`).
    std::string dressStr;
    DressDic DressBodyDataDic;

    // Parses a dressing text, "slot_item&slot_item...", in text order; item -1 is an empty slot.
    // A repeated slot or a part that is not a decimal int is the caller's bad data:
    // std::invalid_argument naming the part.
    static DressDic ParseDressing(std::string_view text);

    // The item in slot `type`; kNoItem when the key is absent.
    int GetDressItemID(int type) const;
    bool HasSlot(int type) const;
    // Sets (or adds, at the end) slot `type` to `id`.
    void PutDressIDForType(int type, int id);
    // Sets (or adds) the slot of item `dressID` (its dress-table `SlotID`) to `id`. An item
    // without a dress-table row is logged and changes nothing.
    void PutDressItemID(int dressID, int id);

    // Back to `dressStr`. On a parse error the map is left as it was and the error propagates.
    void InitBodyData();
    void InitBodyData(std::string_view dress);
    void InitBodyData(const DressDic& dic);
    void InitBodyData(const eng::IntMap& dic);

    // For each slot listed in the slot table's `UndressType` of `type` ("_"-separated), the item
    // worn there; "-1" gives {kNoItem}. A slot without a row gives an empty list.
    std::vector<int> GetClashID(int type) const;

    eng::IntMap ToIntMap() const;
};
