/*
 * Runs one purchase offer at a time on a card that slides in from below. Init finds the parts and
 * connects the buttons, and must run before SetShow, which stores the item, its price and the
 * dressing to restore. Each button handler then tests and sets done_, so one outcome is taken per
 * offer, and finishes through SlideOut, which ends in Hide. Callbacks that run later hold a Handle
 * to the popup and check it, since the popup may be gone by then.
 */
#include "game/dress/AffirmPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/config/GlobalExcelData.h"
#include "game/core/GameLocalization.h"
#include "game/core/PlayerData.h"
#include "game/dress/DressData.h"
#include "game/dress/DressPanel.h"
#include "game/dress/RigPeopleItem.h"
#include "game/foundation/EventCenter.h"
#include "game/foundation/Tools.h"
#include "game/platform/AnalyticsControllerClient.h"
#include "game/store/AdsController.h"

namespace {

constexpr float kSlideSeconds = 0.5f;
constexpr const char* kButtons = "panel/ItemScroll/bg/";

// Gives null both when the path has no node and when the node lacks the component, so callers
// check a single result.
template <class T>
T* Part(eng::Node& root, const std::string& path) {
    eng::Node* n = root.Find(path);
    return n ? n->GetComponent<T>() : nullptr;
}

// A missing button is logged and skipped; the others are still connected.
void OnClick(eng::Node& root, const std::string& path, AffirmPanel* panel,
             void (AffirmPanel::*handler)()) {
    if (auto* button = Part<eng::Button>(root, path)) {
        button->onClick.AddListener(panel, handler);
    } else {
        eng::Log::Error("AffirmPanel: no button " + path);
    }
}

}  // namespace

void AffirmPanel::Init(eng::Node& obj) {
    UiBase::Init(obj);
    const std::string at = kButtons;
    mb = obj.Find("mb");
    panel = obj.Find("panel");
    goldBtn = Part<eng::Button>(obj, at + "goldBtn");
    goldImage = Part<eng::Image>(obj, at + "goldBtn");
    goldIcon = Part<eng::Image>(obj, at + "goldBtn/Image");
    goldText = Part<eng::Text>(obj, at + "goldBtn/Text");
    hint = Part<eng::Text>(obj, at + "Text");
    if (eng::Node* spr = obj.Find(at + "spr")) preview.Init(*spr);
    if (auto* title = Part<eng::Text>(obj, at + "title"))
        title->text = GameLocalization::Instance().Term("9303");
    if (auto* video = Part<eng::Text>(obj, at + "videoBtn/Text"))
        video->text = GameLocalization::Instance().Term("9304");
    OnClick(obj, at + "goldBtn", this, &AffirmPanel::OnGold);
    OnClick(obj, at + "videoBtn", this, &AffirmPanel::OnVideo);
    OnClick(obj, at + "clsoeBtn", this, &AffirmPanel::OnClose);
    OnClick(obj, "clickBtn", this, &AffirmPanel::OnClose);
    // The slide distance follows the real height of the UI root; without a UiManager the field's
    // default stays.
    if (UiManager* ui = UiManager::_instance.get()) height = eng::GetLocalRect(ui->node()).h;
    obj.SetActive(false);
}

void AffirmPanel::SetShow(int id, const eng::IntMap& dressing) {
    Show();
    SetPanelFirst();
    dressID = id;
    dic = dressing;
    // Makes the buttons answer again; the previous offer left the flag set.
    done_ = false;
    cost = GlobalExcelData::dressUpExcelData.GetCost(id);
    preview.SetItem(id);
    if (eng::Text* t = goldText.get()) t->text = std::to_string(cost);
    if (eng::Text* t = hint.get())
        t->text = GameLocalization::Instance().Term("1303") + std::to_string(cost);
    // A balance equal to the price is enough: at a cost of 50, 50 diamonds enable the button and
    // 49 grey it. This is only the state at opening; OnGold relies on CostDiamond for the actual
    // check.
    const bool affordable = PlayerData::Diamond >= cost;
    if (eng::Button* b = goldBtn.get()) b->interactable = affordable;
    // The null material also matters: it takes away the grey left by an earlier offer the player
    // could not afford.
    const auto grey = affordable ? nullptr : QX::Tools::Instance().GetUIGray();
    for (const auto& image : {goldImage, goldIcon}) {
        if (eng::Image* i = image.get()) i->material = grey;
    }
    eng::Node* p = panel.get();
    if (!p) return;
    if (eng::Node* blocker = mb.get()) blocker->SetActive(true);
    // Starts the card one full height below its resting place, for example at y = -1920, and keeps
    // its x. Killing the card's tweens keeps an unfinished slide-out from working against this
    // one.
    eng::SetLocalPosition(*p, {eng::GetLocalPosition(*p).x, -height, 0});
    eng::KillTweensOf(*p);
    eng::DOLocalMoveY(*p, 0, kSlideSeconds)
        .SetEase(eng::Ease::InOutQuart)
        .OnComplete([self = eng::Handle<AffirmPanel>(this)] {
            if (AffirmPanel* a = self.get(); a && a->mb) a->mb->SetActive(false);
        });
}

void AffirmPanel::OnClose() {
    if (done_) return;
    done_ = true;
    // The old dressing goes back into the rig's data before DressBody is called, so that the
    // character is dressed from the restored map and not from the previewed item. Without a main
    // character the popup just slides out.
    if (RigPeopleItem* rig = DressData::Instance().GetRig()) {
        rig->ClearAllSlotData();
        if (rig->rigData) rig->rigData->InitBodyData(dic);
        rig->DressBody();
    }
    SlideOut();
}

// Shared end of both purchases: reports the unlock, puts the item into the character's data and
// unlocks it. The type is 1 for diamonds and 2 for a video; DressData::SaveSuitID reports 3.
void AffirmPanel::Record(const char* source, int type) {
    const int slot = GlobalExcelData::dressUpExcelData.GetSlotID(dressID);
    AnalyticsControllerClient::AnalyticsUnlockDress(PlayerData::GetCurSmallCase(), source, type,
                                                    slot, dressID);
    if (RigPeopleItem* rig = DressData::Instance().GetRig(); rig && rig->rigData)
        rig->rigData->PutDressItemID(dressID, dressID);
    DressData::Instance().PutUnlockID(dressID);
}

void AffirmPanel::OnGold() {
    if (done_) return;
    // A refused payment leaves done_ unset, so the player can still choose the video or close.
    // Paying comes before Record because unlocking a new item also saves the profile, which then
    // holds the reduced balance.
    if (!PlayerData::CostDiamond(cost)) return;
    done_ = true;
    Record("直播换装", 1);
    EventCenter::Broadcast(CommonEventName::UpdateDiamond);
    SlideOut();
}

void AffirmPanel::OnVideo() {
    if (done_) return;
    done_ = true;
    // The popup is reused, so by the time the reward arrives dressID may belong to another offer.
    // The copy tells which item the video was for.
    const int id = dressID;
    AdsController::PlayRewardAd(
        [id, self = eng::Handle<AffirmPanel>(this)] {
            AffirmPanel* a = self.get();
            if (!a || a->dressID != id) {
                // The popup went away meanwhile: the player still gets what they watched for.
                DressData::Instance().PutUnlockID(id);
                return;
            }
            a->Record("直播换装", 2);
            a->SlideOut();
        },
        "钻石不足激励广告");
}

void AffirmPanel::SlideOut() {
    eng::Node* p = panel.get();
    // With no card to move there is no tween to call Hide on completion, so it is called directly.
    if (!p) {
        Hide();
        return;
    }
    if (eng::Node* blocker = mb.get()) blocker->SetActive(true);
    eng::KillTweensOf(*p);
    eng::DOLocalMoveY(*p, -height, kSlideSeconds)
        .SetEase(eng::Ease::InOutQuart)
        .OnComplete([self = eng::Handle<AffirmPanel>(this)] {
            if (AffirmPanel* a = self.get()) a->Hide();
        });
}

// The cells are refreshed only while a dress-up panel exists, and before IsOneLiveEnd is called on
// it.
void AffirmPanel::Hide() {
    UiBase::Hide();
    if (eng::Node* blocker = mb.get()) blocker->SetActive(false);
    if (DressPanel* dress = DressPanel::_ins.get()) {
        DressData::Instance().UpdateDressItemSelect();
        dress->IsOneLiveEnd();
    }
}
