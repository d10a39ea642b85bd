/*
 * Shows a message with up to three buttons, each with a callback handed to SetShow. The type picks
 * which buttons appear, where they stand and what they say. ClickNext and ClickOk run their
 * callback and close the panel at once, while ClickAd asks AdsController for a reward and the
 * panel closes later, in OnAdReward. Between those two rewardPending_ is set and the click
 * handlers return early, so no other button can close the panel before the reward arrives.
 */
#include "game/store/panels/UiTip.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/core/GameLocalization.h"
#include "game/dress/FitmentADData.h"
#include "game/store/AdsController.h"
#include "game/ui/PanelWidgets.h"

namespace {

// The order ad, next, ok is shared with the arrays in Init and Place and with bttext, so all of
// them have to change together.
constexpr const char* kButtons[3] = {"bt_ad", "bt_next", "bt_ok"};

}  // namespace

void UiTip::Init(eng::Node& obj) {
    UiBase::Init(obj);
    eng::Handle<eng::Node>* buttons[3] = {&bt_ad, &bt_next, &bt_ok};
    void (UiTip::*clicks[3])() = {&UiTip::ClickAd, &UiTip::ClickNext, &UiTip::ClickOk};
    for (int i = 0; i < 3; ++i) {
        *buttons[i] = PanelWidgets::Find(obj, kButtons[i], LoadPath);
        if (auto* button = PanelWidgets::Get<eng::Button>(obj, kButtons[i], LoadPath))
            button->onClick.AddListener(this, clicks[i]);
        bttext[i] =
            PanelWidgets::Get<eng::Text>(obj, std::string(kButtons[i]) + "/value", LoadPath);
    }
    text_head = PanelWidgets::Get<eng::Text>(obj, "head/text_head", LoadPath);
    text_value = PanelWidgets::Get<eng::Text>(obj, "txt_value", LoadPath);
}

void UiTip::SetShow(const std::string& valuekey, int type, eng::Delegate<void()> adcallback_,
                    eng::Delegate<void()> nextcallback_, eng::Delegate<void()> okcallback_) {
    Show();
    ++WatchAdNub;
    if (eng::Text* text = text_value.get())
        text->text = GameLocalization::Instance().Term(valuekey);
    adcallback = std::move(adcallback_);
    nextcallback = std::move(nextcallback_);
    okcallback = std::move(okcallback_);
    const auto hide = [](eng::Handle<eng::Node>& button) {
        if (eng::Node* node = button.get()) node->SetActive(false);
    };
    // Types 0 and 3 offer ad and next, types 1, 2 and 5 offer next alone in the middle, and type 4
    // offers next and ok. Any other value leaves the buttons as they were.
    switch (type) {
        case 0:
            Place(0, 175, -166, "10049");
            Place(1, -175, -166, "10048");
            hide(bt_ok);
            break;
        case 1:
        case 2:
        case 5:
            hide(bt_ad);
            Place(1, 0, -166, type == 1 ? "10052" : type == 2 ? "10044" : "10067");
            hide(bt_ok);
            break;
        case 3:
            Place(0, 175, -166, "10045");
            Place(1, -175, -166, "10044");
            hide(bt_ok);
            break;
        case 4:
            hide(bt_ad);
            Place(1, -195, 101, "1027");
            Place(2, 175, 101, "1028");
            break;
        default:
            break;
    }
    SetPanelFirst();
}

void UiTip::Place(int index, float x, float y, const char* label) {
    eng::Handle<eng::Node>* buttons[3] = {&bt_ad, &bt_next, &bt_ok};
    eng::Node* node = buttons[index]->get();
    if (!node) return;
    // An earlier SetShow of another type may have hidden this button, so it is switched on again.
    node->SetActive(true);
    eng::SetLocalPosition(*node, {x, y, 0});
    if (eng::Text* text = bttext[index].get())
        text->text = GameLocalization::Instance().Term(label);
}

void UiTip::Hide() {
    HideAndUnload();
}

void UiTip::ClickOk() {
    if (rewardPending_) return;
    okcallback();
    Hide();
}

void UiTip::ClickAd() {
    if (rewardPending_) return;
    // Set before the request, so a second click cannot ask for a second reward.
    rewardPending_ = true;
    AdsController::PlayRewardAd(eng::Delegate<void()>(this, &UiTip::OnAdReward), kAdLabel);
}

void UiTip::OnAdReward() {
    rewardPending_ = false;
    // The callback is held by the panel that Hide unloads, so it runs first.
    adcallback();
    Hide();
}

void UiTip::ClickNext() {
    if (rewardPending_) return;
    // SetShow has already counted this opening: at 2 or 4 PlayBackMainAD is called, at 1 or 3 it
    // is not.
    if (WatchAdNub % 2 == 0) FitmentADData::Instance().PlayBackMainAD();
    nextcallback();
    Hide();
}
