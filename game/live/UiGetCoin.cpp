/*
 * Offers a rewarded video and pays out when the reward arrives. SetShow stores the follow-up, and
 * ClickBuy moves it into the reward closure before hiding the panel, while ClickHide only closes
 * it.
 */
#include "game/live/UiGetCoin.h"

#include "engine/core/Delegate.h"
#include "game/core/PlayerData.h"
#include "game/live/LiveWidgets.h"
#include "game/store/AdsController.h"

namespace {
constexpr const char* kPanel = "UiGetCoin";
}

void UiGetCoin::Init(eng::Node& obj) {
    UiBase::Init(obj);
    LiveWidgets::BindButton(obj, "bt_close", kPanel, this, [this] { ClickHide(); });
    LiveWidgets::BindButton(obj, "bt_buy", kPanel, this, [this] { ClickBuy(); });
}

void UiGetCoin::SetShow(std::function<void()> callback) {
    Show();
    SetPanelFirst();
    if (eng::Node* n = GetNode()) {
        LiveWidgets::SetText(*n, "text_head", LiveWidgets::Term("1608"));
        LiveWidgets::SetText(*n, "txt_value", LiveWidgets::Term("1609"));
        LiveWidgets::SetText(*n, "bt_buy/value", LiveWidgets::Term("1610"));
        LiveWidgets::SetText(*n, "bt_close/x", "×");
    }
    ad_callback = std::move(callback);
}

void UiGetCoin::ClickBuy() {
    AdsController::PlayRewardAd(
        [followUp = std::move(ad_callback)] {
            // A negative cost adds to the balance: CostDiamond(-300) pays in 300. It runs before
            // the follow-up, which can therefore already spend the new diamonds.
            PlayerData::CostDiamond(-kReward);
            if (followUp) followUp();
        },
        kRewardLabel);
    Hide();
}

void UiGetCoin::ClickHide() {
    Hide();
}

void UiGetCoin::Hide() {
    HideAndUnload();
}
