/*
 * Shows one wardrobe item in a pooled grid cell and reports taps on it. Create finds the child
 * nodes and wires the click once, InitItem then loads an item as often as the cell is reused, and
 * Clean empties it in between. OnSelete compares the item with what the main character wears and
 * sets the check and video marks. The `ad` mark's alpha doubles as the lock state that Locked
 * reads, so InitItem has to be followed by OnSelete before a tap can be judged.
 */
#include "game/dress/DressItem.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "game/config/GlobalExcelData.h"
#include "game/core/GameMain.h"
#include "game/dress/DressData.h"
#include "game/dress/DressPanel.h"
#include "game/dress/RigPeopleItem.h"

namespace {

// Thumbnails are drawn at 55% of the sprite node's normal size.
constexpr float kThumbScale = 0.55f;
// Serves as both the pop-in length and the delay per grid position, so cells appear one after
// another: index 10 starts at 0.2 s and ends at 0.22 s.
constexpr float kPopStep = 0.02f;

// A template without the named mark gives an empty handle, which SetAlpha and Locked accept.
eng::Handle<eng::CanvasGroup> Mark(eng::Node& cell, const char* name) {
    eng::Node* n = cell.Find(name);
    return n ? n->GetComponent<eng::CanvasGroup>() : nullptr;
}

void SetAlpha(const eng::Handle<eng::CanvasGroup>& mark, float alpha) {
    if (eng::CanvasGroup* cg = mark.get()) cg->alpha = alpha;
}

}  // namespace

DressItem& DressItem::Create(eng::Node& node) {
    DressItem& cell = node.AddComponent<DressItem>();
    cell.Init(node);
    cell.trans = &node;
    cell.bg = node.Find("bg");
    cell.check = Mark(node, "check");
    cell.vip = Mark(node, "vip");
    cell.ad = Mark(node, "ad");
    cell.diamond = Mark(node, "diamond");
    cell.levelBan = Mark(node, "levelBan");
    cell.spr = node.Find("spr");
    cell.imageItem = std::make_unique<ImageItem>();
    if (eng::Node* spr = cell.spr.get()) cell.imageItem->Init(*spr);
    // The listener is added here and not in InitItem, because a recycled cell runs InitItem again
    // and would otherwise answer one tap several times.
    if (auto* button = node.GetComponent<eng::Button>()) {
        cell.clickBtn = &node;
        button->onClick.AddListener(&cell, &DressItem::OnClick);
    }
    return cell;
}

void DressItem::InitItem(eng::Node& node, int dressID, int PosIndex) {
    _obj = &node;
    index = PosIndex;
    id = dressID;
    node.SetName(std::to_string(dressID));
    node.SetActive(true);
    dressData = GlobalExcelData::dressUpExcelData.GetDressUpExcelItem(dressID);
    imageItem->SetItem(dressID);
    if (eng::Node* s = spr.get()) s->rect().localScale = {kThumbScale, kThumbScale, 1};
    // A recycled cell still carries the marks of its previous item, so all of them start from
    // transparent.
    for (const auto* mark : {&vip, &ad, &diamond, &levelBan}) SetAlpha(*mark, 0);
    SetAlpha(check, 0);
    // With dressData null the cell also ignores OnSelete, and the panel ignores its taps.
    if (!dressData) {
        eng::Log::Error("DressItem: dress item " + std::to_string(dressID) + " has no row; hidden");
        node.SetActive(false);
        return;
    }
    if (dressData->Show != 1 && !DressData::Instance().GetUnlockID(dressID)) node.SetActive(false);
    if (node.activeSelf()) {
        node.rect().localScale = {0, 0, 1};
        eng::DOScale(node, 1.0f, kPopStep)
            .SetDelay(index * kPopStep)
            .SetEase(eng::Ease::InOutQuart);
    }
}

void DressItem::OnSelete() {
    if (!dressData) return;
    const RigPeopleItem* rig = DressData::Instance().GetRig();
    const bool worn = rig && rig->rigData && rig->rigData->GetDressItemID(dressData->SlotID) == id;
    SetAlpha(check, worn ? 1.0f : 0.0f);
    isClick = worn;
    const GameMain* main = GameMain::_instance.get();
    if (main && main->_isLoadMovie) {
        SetAlpha(ad, DressData::Instance().VideoLocked(*dressData) ? 1.0f : 0.0f);
        SetAlpha(diamond, 0);
    }
}

void DressItem::Clean() {
    if (eng::Node* n = trans.get()) {
        // A delayed pop-in may still be waiting; left alive, it would go on scaling the cell after
        // its reuse.
        eng::KillTweensOf(*n);
        n->rect().localScale = {1, 1, 1};
        n->SetActive(false);
    }
    if (imageItem) imageItem->Clear();
    dressData = nullptr;
    isClick = false;
}

bool DressItem::Locked() const {
    const eng::CanvasGroup* cg = ad.get();
    // OnSelete writes exactly 1 or 0, so a partly faded mark does not count as locked.
    return cg && cg->alpha >= 1.0f;
}

void DressItem::OnClick() {
    if (DressPanel* panel = DressPanel::_ins.get()) panel->OnItemTap(*this);
}
