/*
 * Runs the dress-up screen: tabs choose a slot, the grid lists its items, and taps change the main
 * character's outfit directly. Init builds the tabs and wires the buttons once, Show resets the
 * session, and UpdateDressGroup refills the grid when the slot changes. Each outfit change takes a
 * copy first, alters the character, then calls Recorded so that Undo can return to it. Nothing
 * becomes the saved outfit until OnSave; BackConfirmed puts the saved one back. Both set
 * `leaving_`, which turns further input away, and end in LeaveToMenu.
 */
#include "game/dress/DressPanel.h"

#include "engine/assets/AssetFactory.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLocate.h"
#include "engine/ui/UiSystem.h"
#include "game/config/GlobalExcelData.h"
#include "game/core/GameLocalization.h"
#include "game/core/GameOnlyTime.h"
#include "game/core/PlayerData.h"
#include "game/dress/DressData.h"
#include "game/dress/DressItem.h"
#include "game/dress/DressItemPool.h"
#include "game/dress/DressLinks.h"
#include "game/dress/DressTools.h"
#include "game/dress/FitmentADData.h"
#include "game/dress/LookSlot.h"
#include "game/dress/RigPeopleItem.h"
#include "game/dress/TypeItem.h"
#include "game/foundation/EventCenter.h"
#include "game/platform/AnalyticsControllerClient.h"
#include "game/store/AdsController.h"
#include "game/ui/ClickPar.h"
#include "game/ui/SoundHelper.h"

namespace {

constexpr float kSlideSeconds = 0.5f;
constexpr float kSettleSeconds = 0.2f;
constexpr float kGridResetSeconds = 0.1f;
// The side panels slide in to 130 and then settle back to 100, a small overshoot.
constexpr float kSideOut = 130, kSideIn = 100;
constexpr int kBodyActionChance = 20;
// The undo button with nothing to undo.
constexpr float kIdleAlpha = 0.45f;
// The slot number is appended, so slot 0 is the child "0" of Content.
const std::string kLookSlots = "looksPanel/LookScroll/Viewport/Content/";
// The looks strip slides down from above the screen to just below the top edge.
constexpr float kLooksIn = -14;
const char* const kLookSaved = "9903";
const char* const kLookDeleted = "9904";
const char* const kLookMarked = "9905";

// Falls back to the usual child path when the node has no ScrollRect.
eng::Node* ContentOf(const eng::Handle<eng::Node>& scroll) {
    eng::Node* n = scroll.get();
    if (!n) return nullptr;
    if (auto* rect = n->GetComponent<eng::ScrollRect>()) return rect->content.get();
    return n->Find("Viewport/Content");
}

void ToTop(eng::Node* content, float seconds) {
    if (!content) return;
    // The content can be destroyed during the slide, so the callback holds a handle and not the
    // reference.
    const eng::Handle<eng::Node> target(content);
    eng::DOAnchorPos(*content, {0, 0}, seconds).OnComplete([target] {
        if (eng::Node* n = target.get()) eng::KillTweensOf(*n);
    });
}

// A button missing from the template costs only its own function: it is logged and the rest of the
// panel still works.
void Wire(const eng::Handle<eng::Node>& node, DressPanel* panel, void (DressPanel::*handler)()) {
    eng::Node* n = node.get();
    auto* button = n ? n->GetComponent<eng::Button>() : nullptr;
    if (!button) {
        eng::Log::Error("DressPanel: a button is missing from the template");
        return;
    }
    button->onClick.AddListener(panel, handler);
}

void Label(eng::Node& root, const char* path, const char* term) {
    eng::Node* n = root.Find(path);
    if (auto* text = n ? n->GetComponent<eng::Text>() : nullptr)
        text->text = GameLocalization::Instance().Term(term);
}

void Sound(const std::string& name, int type) {
    if (SoundHelper* sound = SoundHelper::Ins()) sound->PlaySound(name, type);
}

// Decides three things for a slot: the camera view, which burst plays, and whether the character
// may act when dressed.
bool FullBody(BigEquipType slot) {
    return GlobalExcelData::slotExcelData.GetFullBody(SlotOf(slot)) == 1;
}

}  // namespace

void DressPanel::Init(eng::Node& obj) {
    UiBase::Init(obj);
    UiManager* ui = UiManager::_instance.get();
    if (ui && ui->assets)
        typeItem = ui->assets->Get<eng::Template>(PanelUrl("TypeItem"), eng::AssetKind::Template);
    mb = obj.Find("mb");
    backBtn = obj.Find("leftPanel/backBtn");
    resetBtn = obj.Find("rightPanel/resetBtn");
    randomBtn = obj.Find("rightPanel/randomBtn");
    saveBtn = obj.Find("rightPanel/saveBtn");
    TypeScroll = obj.Find("panel/DressType");
    ItemScroll = obj.Find("panel/ItemScroll");
    if (eng::Node* face = obj.Find("effectPanel/faceEffect")) faceEffect = BurstReplay(*face);
    if (eng::Node* all = obj.Find("effectPanel/effect_huanzhuang")) allDress = BurstReplay(*all);
    // The bursts stay hidden until PlayBodyDressAni asks for one.
    for (const BurstReplay* effect : {&faceEffect, &allDress}) {
        if (eng::Node* n = effect->node()) n->SetActive(false);
    }
    Label(obj, "leftPanel/backBtn/label", "9300");
    Label(obj, "rightPanel/resetBtn/label", "9301");
    Label(obj, "rightPanel/randomBtn/label", "9302");
    Label(obj, "rightPanel/saveBtn/label", "1033");
    Label(obj, "rightPanel/undoBtn/label", "9902");
    Label(obj, "leftPanel/saveLookBtn/label", "9901");
    Label(obj, "looksPanel/title", "9900");
    undoBtn = obj.Find("rightPanel/undoBtn");
    saveLookBtn = obj.Find("leftPanel/saveLookBtn");
    Wire(backBtn, this, &DressPanel::OnBack);
    Wire(resetBtn, this, &DressPanel::OnReset);
    Wire(randomBtn, this, &DressPanel::OnRandom);
    Wire(saveBtn, this, &DressPanel::OnSave);
    Wire(undoBtn, this, &DressPanel::OnUndo);
    Wire(saveLookBtn, this, &DressPanel::OnSaveLook);
    for (int i = 0; i < MyLooks::kSlots; ++i) {
        if (eng::Node* slot = obj.Find(kLookSlots + std::to_string(i))) {
            lookSlots_[i] = &LookSlot::Create(*slot, i);
        } else {
            eng::Log::Error("DressPanel: look slot " + std::to_string(i) +
                            " is missing from the template");
        }
    }
    // Both listeners are removed in OnDestroy with the same arguments; keep the two lists in step.
    EventCenter::AddListener(DressEnumType::UpdateDressGroup, this, &DressPanel::UpdateDressGroup);
    EventCenter::AddListener(CommonEventName::UpdateDiamond, this, &DressPanel::OnDiamond);

    // Without a UiManager the panel takes a 1080 by 1920 canvas.
    const eng::RectF canvas = ui ? eng::GetLocalRect(ui->node()) : eng::RectF{0, 0, 1080, 1920};
    height = canvas.h;
    if (eng::Node* panel = obj.Find("panel")) panel->rect().sizeDelta = {canvas.w, canvas.h};

    DressData& data = DressData::Instance();
    // DressData outlives the panel, so tabs listed by an earlier panel are dropped before new ones
    // are added in table order.
    data.TypeList.clear();
    eng::Node* tabs = ContentOf(TypeScroll);
    const int reached = PlayerData::GetCurSmallCase();
    for (const SlotExcelItem& row : GlobalExcelData::slotExcelData.items) {
        // A slot with UnlockLevel 5 gets no tab while the player has reached 4, and gets one from
        // 5 on.
        if (row.UnlockLevel > reached || !tabs || !typeItem || !ui) continue;
        eng::Node& node = typeItem->Instantiate(*tabs, *ui->assets);
        data.PutTypeItem(TypeItem::Create(node, static_cast<BigEquipType>(row.id)));
    }
    if (!typeItem) eng::Log::Error("DressPanel: no tab template " + PanelUrl("TypeItem"));
    DressItemPool::Instance().setMtrans(ContentOf(ItemScroll));
    obj.SetActive(false);
}

void DressPanel::Show() {
    UiBase::Show();
    if (GameOnlyTime* time = GameOnlyTime::_instance.get()) time->ChangeGameTypeId(4);
    DressData& data = DressData::Instance();
    // The item lists must be rebuilt before UpdateDressGroup below, because FillGrid reads its
    // rows from them.
    data.Clean();
    data.InitDressItemUIData();
    // Views are 1 or 2, so 0 makes the first UpdateDressGroup always see a change and play the
    // zoom.
    data.bodyType = 0;
    leaving_ = false;
    undo_ = {};
    // Save look goes to the first empty slot until the player chooses; slot 0 when all are full.
    chosenLook_ = 0;
    // Counting down lets the lowest empty slot win: with 1 and 2 empty, the loop picks 2 and then
    // replaces it with 1.
    for (int i = MyLooks::kSlots - 1; i >= 0; --i) {
        if (!data.Looks.Has(i)) chosenLook_ = i;
    }
    RefreshLooks();
    RefreshUndo();
    if (PanelType == DressPanelType::Normal) {
        if (eng::Node* save = saveBtn.get()) save->SetActive(true);
        data.SetTypeItemShow(0, true);
        data.currentOpenGroup = BigEquipType::Body;
    }
    EntryAnimation();
    UpdateDressGroup(data.currentOpenGroup);
    ToTop(ContentOf(TypeScroll), kSettleSeconds);
}

// Counts the animations that need input held back, since they overlap. Show takes one block for
// the entry slide and one for the zoom; the blocker goes away only when both have given theirs
// back. Every Block needs one Unblock.
void DressPanel::Block() {
    ++blockers_;
    if (eng::Node* n = mb.get()) n->SetActive(true);
}

void DressPanel::Unblock() {
    if (blockers_ > 0) --blockers_;
    if (blockers_ == 0) {
        if (eng::Node* n = mb.get()) n->SetActive(false);
    }
}

void DressPanel::EntryAnimation() {
    eng::Node* panel = node().Find("panel");
    eng::Node* left = node().Find("leftPanel");
    eng::Node* right = node().Find("rightPanel");
    eng::Node* looks = node().Find("looksPanel");
    // Returns before Block, because without the sequence nothing would lift the blocker again.
    if (!panel || !left || !right || !looks) return;
    Block();
    entry_.Kill();
    entry_ = eng::TweenManager::Of(world()).CreateSequence();
    // Join runs beside the step appended last, so everything slides together for 0.5 s, then the
    // sides settle for 0.2 s: input comes back after 0.7 s.
    entry_.Append(eng::DOLocalMoveY(*panel, 0, kSlideSeconds).SetEase(eng::Ease::InOutQuart))
        .Join(eng::DOAnchorPosX(*left, kSideOut, kSlideSeconds).SetEase(eng::Ease::Linear))
        .Join(eng::DOAnchorPosX(*right, -kSideOut, kSlideSeconds).SetEase(eng::Ease::Linear))
        .Join(eng::DOAnchorPosY(*looks, kLooksIn, kSlideSeconds).SetEase(eng::Ease::OutQuart))
        .Append(eng::DOAnchorPosX(*left, kSideIn, kSettleSeconds).SetEase(eng::Ease::Linear))
        .Join(eng::DOAnchorPosX(*right, -kSideIn, kSettleSeconds).SetEase(eng::Ease::Linear))
        .SetTarget(*this)
        .OnComplete([self = eng::Handle<DressPanel>(this)] {
            if (DressPanel* p = self.get()) p->Unblock();
        });
}

// Runs from Show and from the UpdateDressGroup event. The grid is filled before the select
// refresh, because InitItem clears the marks that the refresh sets.
void DressPanel::UpdateDressGroup(BigEquipType slot) {
    DressData& data = DressData::Instance();
    FillGrid(slot);
    data.UpdateTypeItem();
    data.UpdateDressItemSelect();
    ToTop(ContentOf(ItemScroll), kGridResetSeconds);
    const int view = FullBody(slot) ? 1 : 2;
    // Leaves before Block when the view stays the same, as no zoom would run to release it.
    // bodyType is stored before the zoom ends, so another tab with the same view does not start a
    // second one.
    if (data.bodyType == view) return;
    Block();
    data.bodyType = view;
    DressTools::Instance().PlayMainBodyScale(view, [self = eng::Handle<DressPanel>(this)] {
        if (DressPanel* p = self.get()) p->Unblock();
    });
}

// Reuses the cells on show first, then takes extra ones from the pool or parks the surplus. With 8
// cells on show, a slot of 12 rows reuses 8 and asks for 4; a slot of 5 rows reuses 5 and parks 3.
void DressPanel::FillGrid(BigEquipType slot) {
    DressData& data = DressData::Instance();
    // A slot without rows gets an empty list here, and the loop at the end then parks every cell.
    const auto& rows = data.DressItemDataDic[slot];
    auto& cells = data.TargetDressList;
    // Dead handles go first, because the loop below dereferences the cells without a check.
    std::erase_if(cells, [](const eng::Handle<DressItem>& c) { return !c; });
    DressItemPool& pool = DressItemPool::Instance();
    pool.setMtrans(ContentOf(ItemScroll));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int id = rows[i]->id;
        if (i < cells.size()) {
            DressItem& cell = *cells[i];
            // Stops the previous item's pop-in before InitItem starts a new one on the same node.
            cell.Clean();
            cell.InitItem(*cell.trans, id, static_cast<int>(i));
        } else if (DressItem* cell = pool.Get(id, static_cast<int>(i))) {
            cells.emplace_back(cell);
        }
    }
    while (cells.size() > rows.size()) {
        if (DressItem* cell = cells.back().get()) pool.Remove(*cell);
        cells.pop_back();
    }
}

void DressPanel::PlayBodyDressAni() {
    Sound("change_dressup", SoundHelper::kEffect);
    // The burst follows the open tab, not the slot of the item put on, so a random outfit or a
    // look fits it as well.
    BurstReplay& effect = FullBody(DressData::Instance().currentOpenGroup) ? allDress : faceEffect;
    if (eng::Node* n = effect.node()) n->SetActive(false);
    effect.Play();
}

// The panel's own calls ignore the answer; they are made so that DressData's score matches the
// outfit after each change.
bool DressPanel::IsOneLiveEnd() {
    return DressData::Instance().isGameOver();
}

void DressPanel::OnItemTap(DressItem& cell) {
    if (leaving_ || !cell.dressData) return;
    Sound("change_dressup", SoundHelper::kEffect);
    const int id = cell.id;
    if (cell.Locked()) {
        // One video per item at a time; the reward names the item tapped, whatever the cell
        // shows by then, and is recorded even when the panel has gone.
        if (!pendingVideo_.insert(id).second) return;
        // The callback captures only the id and finds the panel again through `_ins`. The unlock
        // is stored before AfterVideo runs, so the refresh there already sees the item as
        // unlocked.
        AdsController::PlayRewardAd(
            [id] {
                const int slot = GlobalExcelData::dressUpExcelData.GetSlotID(id);
                AnalyticsControllerClient::AnalyticsUnlockDress(0, "换装", 1, slot, id);
                DressData::Instance().PutUnlockID(id);
                if (DressPanel* panel = _ins.get()) panel->AfterVideo(id);
            },
            "换装激励广告");
        return;
    }
    RigPeopleItem* rig = DressData::Instance().GetRig();
    if (!rig) {
        eng::Log::Warning("DressPanel: no main character to dress");
        return;
    }
    // Must be copied before the character changes, or Undo would have nothing different to return
    // to.
    const DressDic before = Outfit();
    // A tap toggles: OnSelete keeps isClick equal to "worn", so tapping a worn item takes it off.
    cell.isClick = !cell.isClick;
    if (cell.isClick) {
        Wear(cell);
    } else {
        rig->TakeOff(id);
    }
    Recorded(before);
    // Refreshes every cell, not just the tapped one: an item that gave up its slot has to lose its
    // check.
    DressData::Instance().UpdateDressItemSelect();
    IsOneLiveEnd();
}

// Shared by a tap and by a finished video. The caller records the undo step around it.
void DressPanel::Wear(DressItem& cell) {
    RigPeopleItem* rig = DressData::Instance().GetRig();
    if (!rig || !cell.dressData) return;
    PlayBodyDressAni();
    if (FullBody(static_cast<BigEquipType>(cell.dressData->SlotID)))
        DressTools::Instance().PlayBodyAction(kBodyActionChance);
    rig->TakeOn(cell.id, true);
}

// Puts the item on only if a visible cell still shows it. When the player has moved to another tab
// during the video, the item stays unlocked but is not worn.
void DressPanel::AfterVideo(int id) {
    pendingVideo_.erase(id);
    for (const auto& handle : DressData::Instance().TargetDressList) {
        DressItem* cell = handle.get();
        if (!cell || cell->id != id || !cell->trans || !cell->trans->activeInHierarchy()) continue;
        if (cell->ad) cell->ad->alpha = 0;
        const RigPeopleItem* rig = DressData::Instance().GetRig();
        const bool worn = rig && rig->rigData && cell->dressData &&
                          rig->rigData->GetDressItemID(cell->dressData->SlotID) == id;
        // Watching a video never takes an item off.
        if (!worn) {
            const DressDic before = Outfit();
            Wear(*cell);
            Recorded(before);
        }
        break;
    }
    DressData::Instance().UpdateDressItemSelect();
    IsOneLiveEnd();
}

// Clears the outfit and redraws. The change is recorded like any other, so a reset can be undone.
void DressPanel::OnReset() {
    if (leaving_) return;
    AnalyticsControllerClient::AnalyticsUiClick("换装重置按钮");
    FitmentADData::Instance().PlayResetInterAD();
    if (RigPeopleItem* rig = DressData::Instance().GetRig()) {
        const DressDic before = Outfit();
        rig->ClearAllSlotData();
        rig->DressBody();
        Recorded(before);
    }
    DressData::Instance().UpdateDressItemSelect();
    IsOneLiveEnd();
}

void DressPanel::OnRandom() {
    if (leaving_) return;
    AnalyticsControllerClient::AnalyticsUiClick("换装随机按钮");
    FitmentADData::Instance().PlayRandomInterAD();
    if (RigPeopleItem* rig = DressData::Instance().GetRig()) {
        const DressDic before = Outfit();
        // The old outfit is cleared before the random one is loaded. RandomBodyData only fills the
        // map, so DressBody has to follow to draw it.
        rig->ClearAllSlot();
        DressData::Instance().RandomBodyData();
        rig->DressBody();
        Recorded(before);
    }
    DressData::Instance().UpdateDressItemSelect();
    IsOneLiveEnd();
}

// Returns a copy, so later changes to the character do not alter it. The map is empty when there
// is no character, which OnSaveLook uses as its test.
DressDic DressPanel::Outfit() const {
    const RigPeopleItem* rig = DressData::Instance().GetRig();
    return rig && rig->rigData ? rig->rigData->DressBodyDataDic : DressDic{};
}

// Call it after the change: it reads the new outfit itself and pairs it with `before`.
void DressPanel::Recorded(const DressDic& before) {
    undo_.Record(before, Outfit());
    RefreshUndo();
}

void DressPanel::RefreshUndo() {
    eng::Node* n = undoBtn.get();
    if (!n) return;
    if (auto* button = n->GetComponent<eng::Button>()) button->interactable = !undo_.empty();
    if (auto* group = n->GetComponent<eng::CanvasGroup>())
        group->alpha = undo_.empty() ? kIdleAlpha : 1.0f;
}

// The character is checked before Pop, so a missing one does not use up an undo step. Recorded is
// not called, so an undo never becomes a step of its own.
void DressPanel::OnUndo() {
    if (leaving_) return;
    RigPeopleItem* rig = DressData::Instance().GetRig();
    if (!rig || !rig->rigData) return;
    const std::optional<DressDic> outfit = undo_.Pop();
    if (!outfit) return;
    Sound("change_dressup", SoundHelper::kEffect);
    rig->rigData->InitBodyData(*outfit);
    rig->DressBody();
    RefreshUndo();
    DressData::Instance().UpdateDressItemSelect();
    IsOneLiveEnd();
}

void DressPanel::Update() {
    eng::UiSystem* ui = eng::UiSystem::Current();
    // Ctrl+Z is left alone while a UI element holds the focus.
    if (!ui || !ui->input().keyPressed("Z", eng::KeyMods::Ctrl) || ui->events().focused()) return;
    // What a finger could not press (under the blocker, the clouds, a guide), the key does not.
    if (eng::Node* button = undoBtn.get();
        button && eng::CheckPress(world(), *button) == eng::PressBlock::None)
        OnUndo();
}

void DressPanel::RefreshLooks() {
    const MyLooks& looks = DressData::Instance().Looks;
    for (const auto& handle : lookSlots_) {
        LookSlot* slot = handle.get();
        if (!slot) continue;
        if (looks.Has(slot->index)) {
            // The look lives only to the end of this block, so the pointer given to Show is valid
            // just for that call.
            const MyLooks::Wearable look = looks.ToWear(slot->index);
            slot->Show(&look);
        } else {
            slot->Show(nullptr);
        }
        slot->SetChosen(slot->index == chosenLook_);
    }
}

// A tap on an empty slot only makes it the target for the next save; a filled slot is also worn.
void DressPanel::OnLookTap(int index) {
    if (leaving_ || index < 0 || index >= MyLooks::kSlots) return;
    chosenLook_ = index;
    if (DressData::Instance().Looks.Has(index)) WearLook(index);
    RefreshLooks();
}

void DressPanel::WearLook(int index) {
    RigPeopleItem* rig = DressData::Instance().GetRig();
    if (!rig || !rig->rigData) {
        eng::Log::Warning("DressPanel: no main character to wear a look");
        return;
    }
    const MyLooks::Wearable look = DressData::Instance().Looks.ToWear(index);
    // Wearing a look replaces the whole outfit but counts as one undo step.
    const DressDic before = Outfit();
    rig->rigData->InitBodyData(look.dress);
    rig->DressBody();
    PlayBodyDressAni();
    Recorded(before);
    if (look.marked) DressTools::Instance().ShowToastTip(ToastType::LangID, kLookMarked);
    DressData::Instance().UpdateDressItemSelect();
    IsOneLiveEnd();
}

// chosenLook_ is left as it is, so deleting a look does not move the target of the next save.
void DressPanel::OnLookDelete(int index) {
    if (leaving_ || !DressData::Instance().Looks.Has(index)) return;
    DressData::Instance().Looks.Delete(index);
    DressTools::Instance().ShowToastTip(ToastType::LangID, kLookDeleted);
    RefreshLooks();
}

void DressPanel::OnSaveLook() {
    if (leaving_) return;
    const DressDic outfit = Outfit();
    if (outfit.empty()) {
        eng::Log::Warning("DressPanel: no main character; no look to save");
        return;
    }
    Sound("complete", SoundHelper::kEffect);
    DressData::Instance().Looks.Save(chosenLook_, outfit);
    DressTools::Instance().ShowToastTip(ToastType::LangID, kLookSaved);
    RefreshLooks();
}

void DressPanel::OnSave() {
    if (leaving_) return;
    // Set first, so a second tap on Save or Back does nothing while the screen is closing.
    leaving_ = true;
    Sound("complete", SoundHelper::kEffect);
    AnalyticsControllerClient::AnalyticsUiClick("换装保存按钮");
    // Holds the count before this save, so every second save shows an ad: counts 0 and 2 show
    // none, 1 and 3 do.
    const int before = PlayerData::dresssavenub++;
    if (before % 2 == 1) AdsController::PlayInsertAd("换装保存按钮插屏");
    DressData& data = DressData::Instance();
    // Fills MainBodyDataDic from the character. The lines below load it back and redraw, so the
    // menu shows exactly what was stored.
    data.SaveDressBody();
    if (RigPeopleItem* rig = data.GetRig(); rig && rig->rigData) {
        rig->rigData->InitBodyData(data.MainBodyDataDic);
        rig->DressBody();
    }
    for (const auto& [slot, item] : data.MainBodyDataDic) {
        // The body colour is not an item and kNoItem marks an empty slot, so neither is reported.
        if (slot != kBodyColourKey && item != kNoItem)
            AnalyticsControllerClient::AnalyticsBodyDress(1, "换装", slot, item);
    }
    LeaveToMenu();
}

// Asks before leaving. `leaving_` stays false until the player confirms, so the panel keeps
// working if the dialog is dismissed.
void DressPanel::OnBack() {
    if (leaving_) return;
    AnalyticsControllerClient::AnalyticsUiClick("返回主页【换装】");
    const auto next = [] {
        if (DressPanel* panel = _ins.get()) panel->BackConfirmed();
    };
    if (const auto& showTip = DressLinks::Get().showTip) {
        showTip("1026", 4, next);
        return;
    }
    eng::Log::Warning("DressPanel: no tip dialog to confirm with; leaving");
    next();
}

void DressPanel::BackConfirmed() {
    // Tested again, because a save may have begun, or the same confirmation may arrive twice,
    // after the dialog opened.
    if (leaving_) return;
    leaving_ = true;
    AnalyticsControllerClient::AnalyticsUiOpen("返回主页");
    DressData& data = DressData::Instance();
    if (RigPeopleItem* rig = data.GetRig(); rig && rig->rigData) {
        // Drops the unsaved changes by loading the last saved outfit. Unlocks and saved looks were
        // stored when they happened and are kept.
        rig->rigData->InitBodyData(data.MainBodyDataDic);
        rig->DressBody();
    }
    LeaveToMenu();
}

// The switch runs as one callback under the clouds, or at once when there are none. It captures no
// `this`, because Hide unloads the panel and the later steps must not depend on it.
void DressPanel::LeaveToMenu() {
    const auto covered = [] {
        Sound("bgm_main", SoundHelper::kMusic);
        if (DressPanel* panel = _ins.get()) panel->Hide();
        DressTools::Instance().PlayMainBodyScale(0, nullptr);
        if (const auto& menu = DressLinks::Get().showMainMenu) menu();
    };
    if (ClickPar* clouds = ClickPar::Ins()) {
        clouds->ShowBigYun(covered);
    } else {
        covered();
    }
}

void DressPanel::Hide() {
    if (GameOnlyTime* time = GameOnlyTime::_instance.get()) time->ChangeGameTypeId(0);
    FitmentADData::Instance().SaveFirstDress();
    DressData& data = DressData::Instance();
    // The lists belong to DressData, which lives on after the panel, so they are emptied before
    // the unload.
    data.TypeList.clear();
    data.TargetDressList.clear();
    AnalyticsControllerClient::AnalyticsDressEnd(PlayerData::GetCurSmallCase());
    HideAndUnload();
}

void DressPanel::OnDestroy() {
    EventCenter::RemoveListener(DressEnumType::UpdateDressGroup, this,
                                &DressPanel::UpdateDressGroup);
    EventCenter::RemoveListener(CommonEventName::UpdateDiamond, this, &DressPanel::OnDiamond);
}
