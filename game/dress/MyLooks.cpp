/*
 * Holds the saved looks in memory as slot/item pairs and stores them as flat integer lists keyed
 * by look index. Load refills the memory copy and skips entries that do not read well; Save and
 * Delete change it and rewrite the whole map through Write. ToWear leaves the stored look as it is
 * and builds a version from what the tables and the player's items allow at that moment.
 */
#include "game/dress/MyLooks.h"

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/SaveStore.h"
#include "game/config/GlobalExcelData.h"
#include "game/core/EaseUse.h"
#include "game/core/LocalDataManager.h"
#include "game/dress/BigEquipType.h"
#include "game/dress/DressAssetsPath.h"
#include "game/dress/DressData.h"
#include "game/dress/DressText.h"

namespace {

const std::string kWhat = "MyLooks: ";

// The pairs of a stored look; empty (with the reason) when they do not read as a dressing.
DressDic Unflatten(const eng::IntList& flat, std::string& why) {
    // A list such as 3, 301, 5, 502 becomes the pairs (3, 301) and (5, 502); an odd count leaves a
    // slot without its item.
    if (flat.empty() || flat.size() % 2 != 0) {
        why = "not slot/item pairs";
        return {};
    }
    DressDic pairs;
    std::set<int> slots;
    for (std::size_t i = 0; i < flat.size(); i += 2) {
        // A repeated slot rejects the whole look, since nothing tells which of its two items was
        // meant.
        if (!slots.insert(flat[i]).second) {
            why = "slot " + std::to_string(flat[i]) + " named twice";
            return {};
        }
        pairs.emplace_back(flat[i], flat[i + 1]);
    }
    return pairs;
}

eng::IntList Flatten(const DressDic& pairs) {
    eng::IntList flat;
    flat.reserve(pairs.size() * 2);
    for (const auto& [slot, item] : pairs) {
        flat.push_back(slot);
        flat.push_back(item);
    }
    return flat;
}

// What a slot shows when its piece cannot be worn: its first default item the player can wear.
int DefaultFor(int slot) {
    const auto* row = GlobalExcelData::slotExcelData.GetSlotExcelItem(slot);
    if (!row) return kNoItem;
    // Defaults are tried in table order: for "300&302" the result is 300 if it belongs to this
    // slot and can be worn, else 302 on the same terms, else kNoItem.
    for (int id : DressText::Ints(row->DefaultItem, '&')) {
        if (id != 0 && GlobalExcelData::dressUpExcelData.GetSlotID(id) == slot &&
            DressData::Instance().CanWear(id))
            return id;
    }
    return kNoItem;
}

}  // namespace

void MyLooks::Load() {
    looks_.clear();
    const auto& store = QX::LocalDataManager::Instance();
    // The key test also protects the lookup below, which dereferences the result of find without
    // checking it.
    if (!store.isInit || !store.globleData || !store.globleData->HasKey(DressAssetsPath::MyLooks))
        return;
    const eng::SaveValue& value = store.globleData->values().find(DressAssetsPath::MyLooks)->second;
    const auto* stored = std::get_if<eng::IntListMap>(&value);
    if (!stored) {
        eng::Log::Warning(kWhat + "the saved value is not a map of looks; ignored");
        return;
    }
    for (const auto& [index, flat] : *stored) {
        std::string why;
        // `why` doubles as the failure flag. A bad index skips Unflatten, so this reason is the
        // one logged. A skipped look is absent from looks_, so the next Write leaves it out of the
        // save too.
        if (index < 0 || index >= kSlots) why = "no such slot";
        DressDic pairs = why.empty() ? Unflatten(flat, why) : DressDic{};
        if (!why.empty()) {
            eng::Log::Warning(kWhat + "look " + std::to_string(index) + " is damaged (" + why +
                              "); ignored");
            continue;
        }
        looks_[index] = std::move(pairs);
    }
}

const DressDic* MyLooks::Get(int index) const {
    const auto it = looks_.find(index);
    // The pointer leads into looks_, so it must not be kept across Load or Delete.
    return it == looks_.end() ? nullptr : &it->second;
}

MyLooks::Wearable MyLooks::ToWear(int index) const {
    Wearable out;
    const DressDic* look = Get(index);
    if (!look) return out;
    const DressData& data = DressData::Instance();
    for (const auto& [slot, item] : *look) {
        const bool slotKnown = GlobalExcelData::slotExcelData.GetSlotExcelItem(slot) != nullptr;
        // The body colour is copied without the item checks, as its value is not looked up as an
        // item. A known slot saved as empty stays in the result as empty.
        if (slot == kBodyColourKey || (item == kNoItem && slotKnown)) {
            out.dress.emplace_back(slot, item);
            continue;
        }
        if (item == kNoItem) continue;  // an empty slot the tables no longer have: nothing lost
        const bool wearable = slotKnown && data.CanWear(item) &&
                              GlobalExcelData::dressUpExcelData.GetSlotID(item) == slot;
        if (wearable) {
            out.dress.emplace_back(slot, item);
            continue;
        }
        // A piece that cannot be worn marks the look even when its slot is unknown; a known slot
        // gets its default instead, an unknown one is left out.
        out.marked = true;
        if (slotKnown) out.dress.emplace_back(slot, DefaultFor(slot));
    }
    return out;
}

void MyLooks::Save(int index, const DressDic& outfit) {
    // An empty outfit is refused because Load would reject its empty list as damaged.
    if (index < 0 || index >= kSlots || outfit.empty()) {
        eng::Log::Warning(kWhat + "no look slot " + std::to_string(index) +
                          " or nothing worn; not saved");
        return;
    }
    looks_[index] = outfit;
    Write();
}

void MyLooks::Delete(int index) {
    // Deleting an empty slot changes nothing, so the save is not written.
    if (looks_.erase(index) == 0) return;
    Write();
}

void MyLooks::Write() const {
    // The map is built anew from looks_ each time, which is how a deleted look disappears from the
    // save.
    eng::IntListMap stored;
    for (const auto& [index, pairs] : looks_) stored[index] = Flatten(pairs);
    EaseUse::SetGlobleData(DressAssetsPath::MyLooks, std::move(stored));
    DressData::Persist();
}
