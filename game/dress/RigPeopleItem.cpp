/*
 * Dresses a character by walking slot and item pairs, expanding body items with WornIds, and
 * letting WearOnForDress put each item rig's attachments on the character's slots through
 * SetPiece. Covering pieces are queued, and Update later runs WaitWear, which moves the hidden
 * attachments into slotUnload; RestoreCovered puts them back when the cover comes off. InitData
 * must run before DressBody() has a map to draw. Separately, defaultAnimationid is what
 * PlayDefault returns to, and oneShotRunning_ guards the single animation playing over it.
 */
#include "game/dress/RigPeopleItem.h"

#include <algorithm>

#include "engine/assets/AssetFactory.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/MemberTweens.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Layout.h"
#include "game/config/GlobalExcelData.h"
#include "game/dress/DressText.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiPanel.h"

namespace {

// BodySlots adds these names to those taken from the default rig, so ClearAllSlot leaves them
// alone even where that rig has no setup attachment for them.
constexpr const char* kHandSlots[] = {"handR3", "handR4", "handR2", "handR1", "handL4",
                                      "handL3", "handL2", "handL1", "handL5"};
constexpr float kBorderY = 1550;
constexpr float kEffectScale = 120;
constexpr float kEffectY = 226;
constexpr float kGuanghuanSeconds = 1.5f;
constexpr float kColorSeconds = 0.5f;

std::shared_ptr<eng::RigData> LoadRig(int id) {
    UiManager* ui = UiManager::_instance.get();
    if (!ui) {
        eng::Log::Error("RigPeopleItem: no UiManager to load rig " + std::to_string(id));
        return nullptr;
    }
    return ui->LoadRig(id);
}

std::string RigFolder(int id) {
    return "Assets/Vorella/Rig/" + std::to_string(id) + "/";
}

bool Empty(int item) {
    return item == kNoItem;
}

}  // namespace

// The character is added to the node RigGraphic makes, with border and sparkle as children, so
// they move and scale with it. Without a UiManager those two handles stay empty, which
// SetShowBorder and PlayGuanghuan check for.
RigPeopleItem& RigPeopleItem::Create(eng::Node& trans, int id) {
    std::shared_ptr<eng::RigData> data = LoadRig(id);
    std::shared_ptr<eng::Material> material;
    UiManager* ui = UiManager::_instance.get();
    if (data && ui && ui->assets) {
        material = ui->assets->Get<eng::Material>(RigFolder(id) + "magic_Material.mat",
                                                  eng::AssetKind::Material);
    }
    eng::RigGraphic& graphic = eng::RigGraphic::Create(trans, data, material);
    eng::Node& root = graphic.node();
    root.SetName(std::to_string(id));
    RigPeopleItem& people = root.AddComponent<RigPeopleItem>();
    people.Init(root);
    people.trans = &trans;
    people.playerData = std::move(data);
    people.graphic = &graphic;
    people.mat = graphic.material();
    if (ui) {
        if (eng::Node* border = ui->LoadItem(PanelUrl("border"), &root)) {
            eng::SetLocalPosition(*border, {0, kBorderY, border->rect().z});
            border->SetActive(false);
            people.peopleborder = border;
        }
        if (eng::Node* effect = ui->LoadItem(PanelUrl("PrizePar/effect_huanzhuang"), &root)) {
            effect->rect().localScale = {kEffectScale, kEffectScale, kEffectScale};
            eng::SetLocalPosition(*effect, {0, kEffectY, effect->rect().z});
            people.sparkle_ = BurstReplay(*effect);
            effect->SetActive(false);
            people.effectpar = effect;
        }
    }
    return people;
}

eng::Skeleton* RigPeopleItem::skeleton() {
    eng::RigGraphic* g = graphic.get();
    return g ? &g->skeleton() : nullptr;
}

void RigPeopleItem::InitData(int peopleID, int defaultaniid) {
    if (!rigData) rigData = std::make_unique<RigItemData>();
    roleid = peopleID;
    const auto* row = GlobalExcelData::peopleExcelData.GetPeopleExcelItem(peopleID);
    if (!row) {
        eng::Log::Error("RigPeopleItem: people " + std::to_string(peopleID) +
                        " has no row; nothing to dress");
        rigData->dressStr.clear();
        rigData->DressBodyDataDic.clear();
        return;
    }
    // Must be set before the argument-less InitBodyData, which parses it. It stays afterwards, and
    // ClearAllSlotData reads it again to go back to this person's outfit.
    rigData->dressStr = row->InitialDressUp;
    try {
        rigData->InitBodyData();
    } catch (const std::invalid_argument& e) {
        eng::Log::Error("RigPeopleItem: people " + std::to_string(peopleID) + ": " + e.what());
    }
    SetAnimation(defaultaniid == -1 ? row->DefaultMoveAnine : defaultaniid, true);
}

// A filled ChainDress replaces the body item rather than adding to it: "101_102" wears 101 and
// then 102, and the item's own id only if it is listed. An empty chain falls back to the id, so
// the result is never empty.
std::vector<int> RigPeopleItem::WornIds(int id) {
    const auto* row = GlobalExcelData::dressUpExcelData.GetDressUpExcelItem(id);
    if (!row || row->SlotID != SlotOf(BigEquipType::Body)) return {id};
    std::vector<int> chain = DressText::Ints(row->ChainDress, '_');
    if (chain.empty()) chain.push_back(id);
    return chain;
}

// Clearing first keeps the old outfit out of slots the new one does not fill. Pieces are worn in
// map order, so where two items fill the same slot the later one replaces the earlier.
void RigPeopleItem::DressBody() {
    ClearAllSlot();
    if (!rigData) return;
    // A copy: a wear never edits the map, but the walk must not depend on it.
    const DressDic dressing = rigData->DressBodyDataDic;
    for (const auto& [slot, item] : dressing) {
        if (slot == kBodyColourKey || Empty(item)) continue;
        if (!GlobalExcelData::dressUpExcelData.GetDressUpExcelItem(item)) {
            eng::Log::Error("RigPeopleItem: dress item " + std::to_string(item) + " in slot " +
                            std::to_string(slot) + " has no dress-table row; skipped");
            continue;
        }
        for (int id : WornIds(item)) WearOnForDress(id, true);
    }
}

// dressStr and roleid are not touched, so ClearAllSlotData still goes back to the person given to
// InitData, not to the suit. A damaged text returns before anything is drawn, leaving map and
// pictures as they were.
void RigPeopleItem::DressBody(int suitID) {
    const auto* row = GlobalExcelData::peopleExcelData.GetPeopleExcelItem(suitID);
    if (!row) {
        eng::Log::Error("RigPeopleItem: suit " + std::to_string(suitID) + " has no people row");
        return;
    }
    if (!rigData) rigData = std::make_unique<RigItemData>();
    try {
        rigData->InitBodyData(std::string_view(row->InitialDressUp));
    } catch (const std::invalid_argument& e) {
        eng::Log::Error("RigPeopleItem: suit " + std::to_string(suitID) + ": " + e.what());
        return;
    }
    DressBody();
    SetAnimation(row->DefaultMoveAnine, false);
}

void RigPeopleItem::SetRig(int id) {
    const auto* row = GlobalExcelData::peopleExcelData.GetPeopleExcelItem(id);
    if (!row) {
        eng::Log::Error("RigPeopleItem: people " + std::to_string(id) + " has no row");
        return;
    }
    roleid = id;
    DressDic pairs;
    try {
        pairs = RigItemData::ParseDressing(row->InitialDressUp);
    } catch (const std::invalid_argument& e) {
        eng::Log::Error("RigPeopleItem: people " + std::to_string(id) + ": " + e.what());
        return;
    }
    // The first pair is taken as the body item by position, whatever its slot key, so it alone is
    // expanded through ChainDress. If it is skipped, the second pair does not inherit that role.
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto [slot, item] = pairs[i];
        if (slot == kBodyColourKey || Empty(item)) continue;
        if (i == 0) {
            const auto* body = GlobalExcelData::dressUpExcelData.GetDressUpExcelItem(item);
            std::vector<int> chain =
                body ? DressText::Ints(body->ChainDress, '_') : std::vector<int>{};
            if (chain.empty()) chain.push_back(item);
            for (int piece : chain) WearOnForDress(piece, false);
        } else {
            WearOnForDress(item, false);
        }
    }
    SetAnimation(row->DefaultMoveAnine, false);
}

// Wearing and taking off go through here, while WaitWear and RestoreCovered set attachments
// directly. If WaitWear used this method, the erase would throw away the attachment it had just
// stored.
void RigPeopleItem::SetPiece(const std::string& slotName,
                             std::shared_ptr<const eng::Attachment> attachment) {
    eng::Slot* slot = GetSlot(slotName);
    if (!slot) return;
    slot->SetAttachment(std::move(attachment));
    // What was hidden in this slot belongs to the piece that was there before.
    slotUnload.erase(slotName);
}

// isClash decides whether a new piece may itself start hiding others; the second check runs either
// way. Suppose cover slot a unloads "b#c": wearing a piece in a with isClash queues a, and wearing
// one in b while a is filled queues a as well, so the new b gets hidden.
void RigPeopleItem::WearOnForDress(int skeletonPth, bool isClash) {
    TakeClashTable();
    const std::shared_ptr<eng::RigData> item = LoadRig(skeletonPth);
    if (!item) return;
    for (const eng::SlotData& def : item->slots()) {
        // A slot without a setup attachment is not part of the item; emptying it on the character
        // would strip pieces of other items.
        if (def.attachmentName.empty()) continue;
        std::shared_ptr<const eng::Attachment> piece =
            item->FindAttachment(def.index, def.attachmentName);
        if (!piece || !GetSlot(def.name)) continue;
        SetPiece(def.name, std::move(piece));
        if (isClash && ClashTable.count(def.name)) QueueCover(def.name);
        // A piece put on under a cover that is worn is hidden by it as well.
        for (const auto& [coverName, row] : ClashTable) {
            const auto hidden = DressText::Split(row->unload, '#');
            if (std::find(hidden.begin(), hidden.end(), def.name) == hidden.end()) continue;
            const eng::Slot* cover = GetSlot(coverName);
            if (cover && cover->attachment()) QueueCover(coverName);
        }
    }
}

// The map holds pointers into clashExcelData.items, so that table must not be resized while a
// character uses them. If two rows share an id, emplace keeps the first.
void RigPeopleItem::TakeClashTable() {
    if (clashTableTaken_) return;
    for (const auto& row : GlobalExcelData::clashExcelData.items) ClashTable.emplace(row.id, &row);
    clashTableTaken_ = true;
}

const ClashEquipExcelItem* RigPeopleItem::ClashRow(const std::string& slotName) {
    TakeClashTable();
    const auto it = ClashTable.find(slotName);
    return it == ClashTable.end() ? nullptr : it->second;
}

// One entry per cover is enough, since WaitWear reads the slots as they are when it runs. Asking
// again keeps the first frame number, so it cannot delay the pass.
void RigPeopleItem::QueueCover(const std::string& slotName) {
    const std::uint64_t frame = world().clock().frameCount;
    for (const auto& [name, at] : pendingCover_) {
        if (name == slotName) return;
    }
    pendingCover_.emplace_back(slotName, frame);
}

void RigPeopleItem::WaitWear(const std::string& slotName) {
    const ClashEquipExcelItem* row = ClashRow(slotName);
    if (!row) return;
    // The cover may have come off during the frame waited.
    const eng::Slot* cover = GetSlot(row->id);
    if (!cover || !cover->attachment()) return;
    // The word "null" means the cover hides unconditionally; otherwise the named slot must hold a
    // piece too.
    const eng::Slot* needed = row->equipped == "null" ? nullptr : GetSlot(row->equipped);
    if (row->equipped != "null" && !(needed && needed->attachment())) return;
    for (std::string_view part : DressText::Split(row->unload, '#')) {
        const std::string name(part);
        eng::Slot* hidden = GetSlot(name);
        // An empty slot keeps what an earlier pass stored for it.
        if (!hidden || !hidden->attachment()) continue;
        slotUnload[name] = hidden->attachmentRef();
        hidden->SetAttachment(nullptr);
    }
}

// Runs once the cover's own slot has been emptied. Each restored entry is erased, so a later
// take-off cannot bring back an old piece.
void RigPeopleItem::RestoreCovered(const std::string& slotName) {
    const ClashEquipExcelItem* row = ClashRow(slotName);
    if (!row) return;
    if (row->equipped != "null") {
        const eng::Slot* needed = GetSlot(row->equipped);
        if (!needed || !needed->attachment()) return;
    }
    for (std::string_view part : DressText::Split(row->unload, '#')) {
        const std::string name(part);
        const auto it = slotUnload.find(name);
        if (it == slotUnload.end()) continue;
        if (eng::Slot* slot = GetSlot(name)) slot->SetAttachment(it->second);
        slotUnload.erase(it);
    }
}

// SetPiece also forgets anything stored for the slot, so an item taken off while covered does not
// reappear later. RestoreCovered then matters where the emptied slot was itself a cover. The map
// entry is emptied even if the rig fails to load.
void RigPeopleItem::TakeOffForDress(int skeletonPth) {
    if (const std::shared_ptr<eng::RigData> item = LoadRig(skeletonPth)) {
        for (const eng::SlotData& def : item->slots()) {
            if (def.attachmentName.empty() || !GetSlot(def.name)) continue;
            SetPiece(def.name, nullptr);
            RestoreCovered(def.name);
        }
    }
    if (rigData) rigData->PutDressItemID(skeletonPth, kNoItem);
}

// GetClashID returns a separate list, so emptying map entries inside the loop does not disturb the
// walk.
void RigPeopleItem::TakeOffClash(int id) {
    if (!rigData) return;
    const int slot = GlobalExcelData::dressUpExcelData.GetSlotID(id);
    for (int worn : rigData->GetClashID(slot)) {
        if (Empty(worn)) continue;
        TakeOffForDress(worn);
        const int wornSlot = GlobalExcelData::dressUpExcelData.GetSlotID(worn);
        if (wornSlot != 0) rigData->PutDressIDForType(wornSlot, kNoItem);
    }
}

void RigPeopleItem::TakeOn(int id, bool isSave) {
    if (!GlobalExcelData::dressUpExcelData.GetDressUpExcelItem(id)) {
        eng::Log::Error("RigPeopleItem: dress item " + std::to_string(id) +
                        " has no dress-table row; not worn");
        return;
    }
    // Clashing items go first, because taking one off empties slots by name and could wipe pieces
    // of the new item. CoatSpecialCallBack reads the map before the new item is recorded, which
    // works because it checks slots other than the item's own.
    TakeOffClash(id);
    for (int piece : WornIds(id)) WearOnForDress(piece, true);
    CoatSpecialCallBack(id);
    if (isSave && rigData) rigData->PutDressItemID(id, id);
}

void RigPeopleItem::TakeOff(int id) {
    const int slot = GlobalExcelData::dressUpExcelData.GetSlotID(id);
    const auto* slotRow = GlobalExcelData::slotExcelData.GetSlotExcelItem(slot);
    if (!slotRow) {
        eng::Log::Error("RigPeopleItem: dress item " + std::to_string(id) +
                        " has no slot; not taken off");
        return;
    }
    // A slot whose rule is "-1" is not emptied first: its default is worn straight over the old
    // item.
    if (slotRow->UndressType != "-1") TakeOffForDress(id);
    InitDefaultDress(slot);
}

void RigPeopleItem::InitDefaultDress(int slotID) {
    const auto* row = GlobalExcelData::slotExcelData.GetSlotExcelItem(slotID);
    if (!row) return;
    // There may be several ids, as in "201&202", and each is recorded under its own dress-table
    // slot, which can differ from slotID.
    for (int id : DressText::Ints(row->DefaultItem, '&')) {
        if (id == 0) continue;
        for (int piece : WornIds(id)) WearOnForDress(piece, false);
        if (rigData) rigData->PutDressItemID(id, id);
    }
}

void RigPeopleItem::CoatSpecialCallBack(int id) {
    if (!rigData) return;
    const auto empty = [this](BigEquipType slot) {
        return Empty(rigData->GetDressItemID(SlotOf(slot)));
    };
    // A skirt counts as leg wear, so default pants are added only if both slots are empty. A coat
    // with no shirt, pants or skirt in the map gets the default shirt first and then the pants.
    const auto shirtRule = [&] {
        if (empty(BigEquipType::Pants) && empty(BigEquipType::Skirt))
            InitDefaultDress(SlotOf(BigEquipType::Pants));
    };
    switch (static_cast<BigEquipType>(GlobalExcelData::dressUpExcelData.GetSlotID(id))) {
        case BigEquipType::Shirt:
            shirtRule();
            break;
        case BigEquipType::Coat:
            if (empty(BigEquipType::Shirt)) InitDefaultDress(SlotOf(BigEquipType::Shirt));
            shirtRule();
            break;
        case BigEquipType::Pants:
        case BigEquipType::Skirt:
            if (empty(BigEquipType::Shirt)) InitDefaultDress(SlotOf(BigEquipType::Shirt));
            break;
        default:
            break;
    }
}

const std::set<std::string>& RigPeopleItem::BodySlots() {
    if (!bodySlotsBuilt_) {
        bodySlotsBuilt_ = true;
        if (const std::shared_ptr<eng::RigData> body = LoadRig(DefaultRigID)) {
            for (const eng::SlotData& def : body->slots()) {
                if (!def.attachmentName.empty()) bodySlots_.insert(def.name);
            }
        }
        for (const char* hand : kHandSlots) bodySlots_.insert(hand);
    }
    return bodySlots_;
}

// Stored and queued covers describe the outfit being removed; a leftover entry could hide or
// restore pieces in the next one.
void RigPeopleItem::ClearAllSlot() {
    slotUnload.clear();
    pendingCover_.clear();
    if (!playerData) return;
    const std::set<std::string>& keep = BodySlots();
    for (const eng::SlotData& def : playerData->slots()) {
        if (keep.count(def.name)) continue;
        if (eng::Slot* slot = GetSlot(def.name)) slot->SetAttachment(nullptr);
    }
}

void RigPeopleItem::ClearAllSlotData() {
    if (!rigData) return;
    ClearAllSlot();
    try {
        rigData->InitBodyData();
    } catch (const std::invalid_argument& e) {
        eng::Log::Error("RigPeopleItem: people " + std::to_string(roleid) + ": " + e.what());
    }
}

// Misses are cached as null too, but without a skeleton nothing is cached and a later call tries
// again. Cached pointers are not refreshed, so the character must keep the same skeleton.
eng::Slot* RigPeopleItem::GetSlot(const std::string& slotName) {
    const auto it = m_Slot.find(slotName);
    if (it != m_Slot.end()) return it->second;
    eng::Skeleton* body = skeleton();
    if (!body) return nullptr;
    eng::Slot* slot = body->FindSlot(slotName);
    m_Slot.emplace(slotName, slot);
    return slot;
}

bool RigPeopleItem::PlayDefault() {
    const auto* row = GlobalExcelData::moveAnimeExcelData.GetMoveAnimeExcelItem(defaultAnimationid);
    eng::RigGraphic* g = graphic.get();
    if (!row || !g) return false;
    oneShotRunning_ = false;
    return g->SetAnimation(row->MoveAnimeID, row->IsLoop) != nullptr;
}

bool RigPeopleItem::SetAnimation(int AnimeId, bool setdefault) {
    const auto* row = GlobalExcelData::moveAnimeExcelData.GetMoveAnimeExcelItem(AnimeId);
    eng::RigGraphic* g = graphic.get();
    if (!row) {
        eng::Log::Error("RigPeopleItem: move animation " + std::to_string(AnimeId) + " has no row");
        return false;
    }
    if (!g) return false;
    // With no default yet (-1), a call with setdefault false falls through and becomes the
    // default.
    if (defaultAnimationid != -1 && !setdefault) {
        if (oneShotRunning_) return false;
        const eng::TrackEntry::Listener listener(this, &RigPeopleItem::AniMationCallBack);
        // Taken off the entry being replaced, so that its completion cannot end the new one-shot
        // early.
        if (const auto& current = g->state().current()) current->RemoveCompleteListener(listener);
        const std::shared_ptr<eng::TrackEntry> entry =
            g->SetAnimation(row->MoveAnimeID, row->IsLoop);
        if (!entry) return false;
        entry->AddCompleteListener(listener);
        oneShotRunning_ = true;
        return true;
    }
    // A running one-shot is left to finish, and its callback brings the default back. After
    // SetAnimationForLive the flag is down and the playing name may differ, so the default is
    // started again.
    if (defaultAnimationid != -1 && AnimeId == defaultAnimationid) {
        // Keeps the default running; restarts it only when something else replaced it.
        const auto& current = g->state().current();
        if (!oneShotRunning_ && (!current || current->animationName() != row->MoveAnimeID))
            return PlayDefault();
        return true;
    }
    // PlayDefault lowers the flag and starts at once, so a new default cuts off a running
    // one-shot.
    defaultAnimationid = AnimeId;
    return PlayDefault();
}

void RigPeopleItem::AniMationCallBack(eng::TrackEntry& entry) {
    // Lowered before the row check, since a flag left up would make SetAnimation refuse later
    // one-shots.
    oneShotRunning_ = false;
    const auto* row = GlobalExcelData::moveAnimeExcelData.GetMoveAnimeExcelItem(defaultAnimationid);
    if (row && entry.animationName() != row->MoveAnimeID) PlayDefault();
}

float RigPeopleItem::SetAnimationForLive(int AnimeId, bool isStatic, bool isLoop) {
    const auto* row = GlobalExcelData::moveAnimeExcelData.GetMoveAnimeExcelItem(AnimeId);
    eng::RigGraphic* g = graphic.get();
    if (!row || !g) {
        if (!row) {
            eng::Log::Error("RigPeopleItem: move animation " + std::to_string(AnimeId) +
                            " has no row");
        }
        return isStatic ? 0.0f : 2.0f;
    }
    // No listener is attached below, so this animation's end does not bring the default back.
    oneShotRunning_ = false;
    const std::shared_ptr<eng::TrackEntry> entry = g->SetAnimation(row->MoveAnimeID, isLoop);
    if (!isStatic) return 2.0f;
    return entry ? entry->animation().duration : 0.0f;
}

void RigPeopleItem::SetScale(float scale, bool needani, float anitime) {
    if (needani) {
        eng::DOScale(node(), scale, anitime);
    } else {
        node().rect().localScale = {scale, scale, scale};
    }
}

void RigPeopleItem::SetRotate(float x, float y, float z) {
    node().rect().localEulerAngles = {x, y, z};
}

void RigPeopleItem::SetColor(eng::Color color, bool needani) {
    eng::RigGraphic* g = graphic.get();
    if (!g) return;
    if (needani) {
        eng::DOColor(*g, color, kColorSeconds);
    } else {
        g->color = color;
    }
}

void RigPeopleItem::SetShowBorder(bool bordershow) {
    if (eng::Node* border = peopleborder.get()) border->SetActive(bordershow);
}

void RigPeopleItem::PlayGuanghuan() {
    if (isguanghuanplay) return;
    if (!effectpar) return;
    sparkle_.Play();
    isguanghuanplay = true;
    // Update counts this down by deltaTime: with steps of 0.5 s, the third reaches 0 and hides the
    // effect.
    guanghuanLeft_ = kGuanghuanSeconds;
}

void RigPeopleItem::Update() {
    if (isguanghuanplay) {
        guanghuanLeft_ -= world().clock().deltaTime;
        if (guanghuanLeft_ <= 0) {
            if (eng::Node* effect = effectpar.get()) effect->SetActive(false);
            isguanghuanplay = false;
        }
    }
    if (pendingCover_.empty()) return;
    const std::uint64_t frame = world().clock().frameCount;
    // A cover queued in frame 100 stays if Update runs in that frame and is due in frame 101. Due
    // names leave the queue first, then their passes run in the order queued.
    std::vector<std::string> due;
    for (auto it = pendingCover_.begin(); it != pendingCover_.end();) {
        if (it->second < frame) {
            due.push_back(it->first);
            it = pendingCover_.erase(it);
        } else {
            ++it;
        }
    }
    for (const std::string& name : due) WaitWear(name);
}
