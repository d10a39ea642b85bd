/*
 * Holds the wardrobe's state in memory: the saved outfit, the unlocked items, the main character
 * and the lists behind the dress-up screen. Init fills the saved part from the global save keys;
 * SaveDressBody and PutUnlockID change it, write the key back and call Persist at once. Unlock
 * checks, random outfits and scoring combine this state with the item and slot tables. The outfit
 * being worn lives in the main character's rigData, so methods that need it stop early when no
 * character is set.
 */
#include "game/dress/DressData.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/config/GlobalExcelData.h"
#include "game/core/EaseUse.h"
#include "game/core/GameMain.h"
#include "game/core/LocalDataManager.h"
#include "game/core/PlayerData.h"
#include "game/dress/DressAssetsPath.h"
#include "game/dress/DressItem.h"
#include "game/dress/DressText.h"
#include "game/dress/RigItemData.h"
#include "game/dress/RigPeopleItem.h"
#include "game/dress/TypeItem.h"
#include "game/platform/AnalyticsControllerClient.h"

namespace {

constexpr int kPlayerPeopleID = 10000;
// Rows of the constant table, each listing slot ids separated by '_'. One of these three is picked
// for a random outfit; the slots of row 17 are then added by chance.
constexpr int kRandomPresets[] = {14, 15, 16};
constexpr int kRandomOptional = 17;
constexpr int kGameOverScore = 90;

// A missing row gives an empty list, so the loops over it simply draw nothing.
std::vector<int> ConstantSlots(int row) {
    const auto* item = GlobalExcelData::constantExcelData.GetConstantExcelItem(row);
    return item ? DressText::Ints(item->Param1, '_') : std::vector<int>{};
}

// Damaged text is logged and gives an empty dressing, so the exception does not reach Init.
eng::IntMap PlayerInitialDressing() {
    const std::string text = GlobalExcelData::peopleExcelData.GetInitialDressUp(kPlayerPeopleID);
    try {
        const DressDic dic = RigItemData::ParseDressing(text);
        return {dic.begin(), dic.end()};
    } catch (const std::invalid_argument& e) {
        eng::Log::Error(std::string("DressData: the player's initial dressing: ") + e.what());
        return {};
    }
}

}  // namespace

void DressData::Init() {
    savePhotoID = EaseUse::GetGlobleData(DressAssetsPath::SavePhotoID, 0);
    UnlockList = EaseUse::GetGlobleData(DressAssetsPath::UnlockDressList, eng::IntList{});
    MainBodyDataDic = EaseUse::GetGlobleData(DressAssetsPath::MainBodyData, eng::IntMap{});
    // An empty map counts as no saved outfit, whether the key is absent or was stored empty.
    if (MainBodyDataDic.empty()) MainBodyDataDic = PlayerInitialDressing();
    Looks.Load();
}

void DressData::SetMainRig(RigPeopleItem* rig) {
    mainRig_ = rig;
}

// Gives null when no character was set or the one set has been destroyed, so callers test the
// result each time.
RigPeopleItem* DressData::GetRig() const {
    return mainRig_.get();
}

// The profile is copied into the save keys first, so that the sync which follows finds its current
// values there beside the wardrobe's own.
void DressData::Persist() {
    PlayerData::SaveData();
    QX::LocalDataManager::Instance().SyncGlobleData();
}

void DressData::SaveDressBody() {
    RigPeopleItem* rig = GetRig();
    if (!rig || !rig->rigData) {
        eng::Log::Warning("DressData: no main character; the saved outfit is unchanged");
        return;
    }
    MainBodyDataDic = rig->rigData->ToIntMap();
    EaseUse::SetGlobleData(DressAssetsPath::MainBodyData, MainBodyDataDic);
    Persist();
}

void DressData::PutUnlockID(int id) {
    // Keeps the list free of repeats and spares a save when nothing changes.
    if (GetUnlockID(id)) return;
    UnlockList.push_back(id);
    EaseUse::SetGlobleData(DressAssetsPath::UnlockDressList, UnlockList);
    Persist();
}

bool DressData::GetUnlockID(int id) const {
    return std::find(UnlockList.begin(), UnlockList.end(), id) != UnlockList.end();
}

// The video lock applies only while GameMain exists with _isLoadMovie set. Otherwise an item of
// UnlockType 1 counts as open even though it is not in UnlockList.
bool DressData::VideoLocked(const DressUpExcelItem& row) const {
    const GameMain* main = GameMain::_instance.get();
    return main && main->_isLoadMovie && row.UnlockType == 1 && !GetUnlockID(row.id);
}

// Three gates in turn: the slot must be reached (UnlockLevel 5 fails at sub-case 4 and passes at
// 5), an item whose Show is not 1 must have been unlocked, and no video lock may remain. An
// unknown item or slot is refused.
bool DressData::CanWear(int id) const {
    const auto* row = GlobalExcelData::dressUpExcelData.GetDressUpExcelItem(id);
    const auto* slot = row ? GlobalExcelData::slotExcelData.GetSlotExcelItem(row->SlotID) : nullptr;
    if (!slot || slot->UnlockLevel > PlayerData::GetCurSmallCase()) return false;
    if (row->Show != 1 && !GetUnlockID(id)) return false;
    return !VideoLocked(*row);
}

void DressData::SaveSuitID(int suitID) {
    const auto* row = GlobalExcelData::peopleExcelData.GetPeopleExcelItem(suitID);
    if (!row) {
        eng::Log::Error("DressData: suit " + std::to_string(suitID) + " has no people row");
        return;
    }
    DressDic pairs;
    // The whole text is parsed before anything is unlocked, so a damaged suit unlocks none of its
    // items.
    try {
        pairs = RigItemData::ParseDressing(row->InitialDressUp);
    } catch (const std::invalid_argument& e) {
        eng::Log::Error("DressData: suit " + std::to_string(suitID) + ": " + e.what());
        return;
    }
    // Starts at the second pair: a suit of four pairs unlocks at most three items. The report is
    // sent for items already owned too, as PutUnlockID filters repeats only afterwards.
    for (std::size_t i = 1; i < pairs.size(); ++i) {
        const auto [slot, item] = pairs[i];
        if (item == kNoItem) continue;
        AnalyticsControllerClient::AnalyticsUnlockDress(-1, "里程碑", 3, slot, item);
        PutUnlockID(item);
    }
}

// With isAll the unlock state is ignored, but rows whose Show is not 1 stay out. The slot's
// UnlockLevel is not looked at here; the overload without parameters applies it after drawing.
int DressData::RandomBodyData(int type, bool isAll) {
    std::vector<int> candidates;
    for (const DressUpExcelItem& row : GlobalExcelData::dressUpExcelData.items) {
        if (row.SlotID != type || row.Show != 1) continue;
        if (isAll || row.UnlockType == 0 || GetUnlockID(row.id)) candidates.push_back(row.id);
    }
    if (candidates.empty()) {
        eng::Log::Warning("DressData: no item to draw for slot " + std::to_string(type));
        return kNoItem;
    }
    // The upper bound of Range is exclusive, so with three candidates the index is 0, 1 or 2.
    return candidates[eng::Random::Range(0, static_cast<int>(candidates.size()))];
}

void DressData::RandomBodyData() {
    RigPeopleItem* rig = GetRig();
    if (!rig || !rig->rigData) {
        eng::Log::Warning("DressData: no main character to dress at random");
        return;
    }
    const int preset = kRandomPresets[eng::Random::Range(0, 3)];
    const DressDic& current = rig->rigData->DressBodyDataDic;
    // The outfit is built apart from the character, which keeps its dressing until InitBodyData.
    // It begins with the same slots, all emptied except the body colour.
    RigItemData next;
    for (const auto& [slot, item] : current)
        next.PutDressIDForType(slot, slot == kBodyColourKey ? item : kNoItem);
    for (int slot : ConstantSlots(preset)) {
        const int drawn = RandomBodyData(slot, false);
        // A slot the character does not have is passed over, so the presets cannot add new ones.
        if (next.HasSlot(slot)) next.PutDressIDForType(slot, drawn);
    }
    for (int slot : ConstantSlots(kRandomOptional)) {
        const int drawn = RandomBodyData(slot, false);
        // The coin is 0 or 1, so an optional slot takes its drawn item about half the time; on 1
        // it is left as it was.
        const int coin = eng::Random::Range(0, 2);
        if (coin == 0 && next.HasSlot(slot)) next.PutDressIDForType(slot, drawn);
    }
    const int reached = PlayerData::GetCurSmallCase();
    // Empties slots the player has not reached yet, since the draws above did not consider the
    // level.
    for (auto& [slot, item] : next.DressBodyDataDic) {
        if (slot == kBodyColourKey || item == kNoItem) continue;
        if (GlobalExcelData::slotExcelData.GetUnlockLevel(slot) > reached) item = kNoItem;
    }
    // Only the data changes; DressBody is not called here.
    rig->rigData->InitBodyData(next.DressBodyDataDic);
}

// DressupScore holds three numbers. With "5_8_12", a plain item scores 5, one of UnlockType 1
// scores 8, and one of UnlockType 2 or belonging to a suit scores 12. The suit test comes first,
// so a suit item of UnlockType 1 also gets 12. Empty slots and unknown items score 0.
int DressData::GetDressScore(int dressID) {
    if (dressID == kNoItem) return 0;
    const auto* row = GlobalExcelData::dressUpExcelData.GetDressUpExcelItem(dressID);
    const auto* slot = row ? GlobalExcelData::slotExcelData.GetSlotExcelItem(row->SlotID) : nullptr;
    if (!slot) return 0;
    const std::vector<int> scores = DressText::Ints(slot->DressupScore, '_');
    if (scores.size() != 3) {
        eng::Log::Error("DressData: slot " + std::to_string(slot->id) +
                        " has a damaged DressupScore '" + slot->DressupScore + "'");
        return 0;
    }
    if (row->SuitID != 0 || row->UnlockType == 2) return scores[2];
    if (row->UnlockType == 1) return scores[1];
    return scores[0];
}

// Also refreshes score, which is summed anew on each call: items worth 40, 30 and 20 reach 90 and
// give true, while 89 gives false. Without a character it returns false and score keeps its last
// value.
bool DressData::isGameOver() {
    RigPeopleItem* rig = GetRig();
    if (!rig || !rig->rigData) return false;
    score = 0;
    for (const auto& [slot, item] : rig->rigData->DressBodyDataDic) {
        if (slot != kBodyColourKey) score += GetDressScore(item);
    }
    return score >= kGameOverScore;
}

void DressData::Clean() {
    DressItemDataDic.clear();
}

// Appends to the lists, so Clean must run before a second fill or the rows appear twice. The
// entries are addresses of table rows and hold only while the table's items stay in place.
void DressData::InitDressItemUIData() {
    for (const DressUpExcelItem& row : GlobalExcelData::dressUpExcelData.items)
        DressItemDataDic[static_cast<BigEquipType>(row.SlotID)].push_back(&row);
}

// The order of these calls sets the index that SetTypeItemShow takes.
void DressData::PutTypeItem(TypeItem& item) {
    TypeList.emplace_back(&item);
}

void DressData::SetTypeItemShow(std::size_t index, bool isShow) {
    if (index >= TypeList.size()) return;
    if (TypeItem* tab = TypeList[index].get()) tab->SetShow(isShow);
}

void DressData::UpdateTypeItem() {
    for (const auto& tab : TypeList) {
        if (TypeItem* t = tab.get()) t->OnSelete();
    }
}

// Cells destroyed since they were listed give null and are skipped.
void DressData::UpdateDressItemSelect() {
    for (const auto& cell : TargetDressList) {
        if (DressItem* c = cell.get()) c->OnSelete();
    }
}
