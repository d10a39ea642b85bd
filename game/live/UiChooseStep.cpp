/*
 * Sells the special cases from a pop-up box and passes the bought one to the case chooser. A click
 * goes through BuyCase to CheckCoinToNext, which either charges the price, persists progress and
 * runs the continuation, or opens the diamond offer and leaves this panel usable. The continuation
 * shrinks the box, and the tween's completion opens the chooser and hides the panel. busy_ is
 * shared by the purchase and close paths, so whichever starts the closing tween first shuts out
 * the other.
 */
#include "game/live/UiChooseStep.h"

#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "game/config/GlobalExcelData.h"
#include "game/core/PlayerData.h"
#include "game/foundation/EventCenter.h"
#include "game/foundation/EventNames.h"
#include "game/live/LiveProgress.h"
#include "game/live/LiveSeams.h"
#include "game/live/LiveWidgets.h"
#include "game/live/UiChooseCase.h"
#include "game/live/UiGetCoin.h"

namespace {
constexpr const char* kPanel = "UiChooseStep";
}

void UiChooseStep::Init(eng::Node& obj) {
    UiBase::Init(obj);
    border = LiveWidgets::Child(obj, "Border", kPanel);
    LiveWidgets::BindButton(obj, "Border/Bt_one", kPanel, this, [this] { BuyCase(1001); });
    LiveWidgets::BindButton(obj, "Border/Bt_two", kPanel, this, [this] { BuyCase(1002); });
    LiveWidgets::BindButton(obj, "Border/Bt_three", kPanel, this, [this] { BuyCase(1003); });
    LiveWidgets::BindButton(obj, "Border/Bt_Close", kPanel, this, [this] { ClickClose(); });
    EventCenter::AddListener(CommonEventName::UpdateDiamond, this, &UiChooseStep::RefreshDiamonds);
}

void UiChooseStep::RefreshDiamonds() {
    if (eng::Node* n = GetNode())
        LiveWidgets::SetText(*n, "CoinItem/value", std::to_string(PlayerData::Diamond));
}

void UiChooseStep::SetShow() {
    Show();
    SetPanelFirst();
    if (eng::Node* n = GetNode()) {
        LiveWidgets::SetText(*n, "Border/Title", LiveWidgets::Term("9520"));
        LiveWidgets::SetText(*n, "Border/Bt_Close/value", LiveWidgets::Term("9504"));
        for (const char* path :
             {"Border/Bt_one/value", "Border/Bt_two/value", "Border/Bt_three/value"})
            LiveWidgets::SetText(*n, path, std::to_string(kPrice));
        const char* names[3] = {"Border/Bt_one/name", "Border/Bt_two/name", "Border/Bt_three/name"};
        for (int i = 0; i < 3; ++i) {
            // Rows 1001 to 1003 match the ids bound to the buttons in Init, so i = 2 names the
            // third button after case 1003. A missing row leaves that button's name as it was.
            const PKLevelExcelItem* row =
                GlobalExcelData::pKLevelExcelData.GetPKLevelExcelItem(1001 + i);
            if (row)
                LiveWidgets::SetText(*n, names[i], LiveWidgets::Term(std::to_string(row->TitleID)));
        }
    }
    UiAni(true, {});
    RefreshDiamonds();
}

void UiChooseStep::UiAni(bool opening, std::function<void()> action) {
    eng::Node* box = border.get();
    // Without a box there is nothing to animate, but the action still runs at once. The purchase
    // and close paths finish inside it, so dropping it would leave the panel up with busy_ set.
    if (!box) {
        if (action) action();
        return;
    }
    box->rect().localScale = opening ? eng::Vec3{0, 0, 0} : eng::Vec3{1, 1, 1};
    eng::DOScale(*box, opening ? 1.0f : 0.0f, 0.5f)
        .SetLink(*GetNode())
        .OnComplete([action = std::move(action)] {
            if (action) action();
        });
}

void UiChooseStep::CheckCoinToNext(std::function<void()> callback) {
    if (PlayerData::CostDiamond(kPrice)) {
        // Persisted before the continuation, so the charge is recorded before the closing tween
        // starts.
        LiveProgress::Persist();
        callback();
        return;
    }
    if (UiGetCoin* offer = UiGetCoin::Ins()) offer->SetShow({});
}

void UiChooseStep::BuyCase(int liveCase) {
    if (busy_) return;
    CheckCoinToNext([this, liveCase] {
        // Set only after the payment succeeds. A player short of diamonds gets the offer instead
        // and can press a button again afterwards.
        busy_ = true;
        UiAni(false, [liveCase] {
            LiveSeams::CallHideSmallMap();
            if (UiChooseCase* choose = UiChooseCase::Ins()) choose->SetShow(liveCase);
            // Hidden last, once the chooser has been asked to show. The panel is looked up through
            // _ins when the tween ends, so one that is already gone is skipped.
            if (UiChooseStep* self = UiChooseStep::_ins.get()) self->Hide();
        });
    });
}

void UiChooseStep::ClickClose() {
    if (busy_) return;
    busy_ = true;
    UiAni(false, [] {
        if (UiChooseStep* self = UiChooseStep::_ins.get()) self->Hide();
    });
}

void UiChooseStep::Hide() {
    HideAndUnload();
    EventCenter::RemoveListener(CommonEventName::UpdateDiamond, this,
                                &UiChooseStep::RefreshDiamonds);
}

void UiChooseStep::OnDestroy() {
    EventCenter::RemoveListener(CommonEventName::UpdateDiamond, this,
                                &UiChooseStep::RefreshDiamonds);
}
