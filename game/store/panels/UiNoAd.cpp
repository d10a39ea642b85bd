/*
 * Binds the panel's nodes once in Init, fills the texts from the localization on each SetShow, and
 * closes through Hide, either from a button or from the purchase event. The listener added in Init
 * is removed in OnDestroy, so the event center holds no call to a panel that is gone. Init has to
 * run before SetShow, which otherwise finds no texts to fill.
 */
#include "game/store/panels/UiNoAd.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameLocalization.h"
#include "game/foundation/EventCenter.h"
#include "game/foundation/EventNames.h"
#include "game/platform/AnalyticsControllerClient.h"
#include "game/ui/PanelWidgets.h"
#include "game/ui/UiNewMain.h"

namespace {

// The same index ties a path to its term in kTerms: "bt_reset/value" shows term "1607".
constexpr const char* kTextPaths[3] = {"text_head", "txt_value", "bt_reset/value"};
constexpr const char* kTerms[3] = {"1601", "1602", "1607"};

}  // namespace

void UiNoAd::Init(eng::Node& obj) {
    UiBase::Init(obj);
    bt_close = PanelWidgets::Find(obj, "bt_close", LoadPath);
    bt_buy = PanelWidgets::Find(obj, "bt_buy", LoadPath);
    bt_reset = PanelWidgets::Find(obj, "bt_reset", LoadPath);
    for (const char* path : {"bt_close", "bt_reset"})
        if (auto* button = PanelWidgets::Get<eng::Button>(obj, path, LoadPath))
            button->onClick.AddListener(this, &UiNoAd::Hide);
    for (int i = 0; i < 3; ++i)
        texts[i] = PanelWidgets::Get<eng::Text>(obj, kTextPaths[i], LoadPath);
    EventCenter::AddListener(DressEnumType::OnBuyInsetAd, this, &UiNoAd::BuyOver);
}

void UiNoAd::SetShow() {
    for (int i = 0; i < 3; ++i)
        if (eng::Text* text = texts[i].get())
            text->text = GameLocalization::Instance().Term(kTerms[i]);
    AnalyticsControllerClient::AnalyticsPayShow(kPayName);
}

void UiNoAd::BuyOver() {
    // Only a live menu has a button to take away; with none, the panel just closes.
    if (UiNewMain* menu = UiNewMain::_ins.get())
        if (eng::Node* button = menu->Bt_NoAd.get()) button->SetActive(false);
    Hide();
}

void UiNoAd::Hide() {
    HideAndUnload();
}

void UiNoAd::OnDestroy() {
    EventCenter::RemoveListener(DressEnumType::OnBuyInsetAd, this, &UiNoAd::BuyOver);
}
