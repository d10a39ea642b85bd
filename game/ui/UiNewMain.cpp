#include "game/ui/UiNewMain.h"

#include "engine/ui/Text.h"
#include "game/core/GameOnlyTime.h"
#include "game/core/PlayerData.h"
#include "game/foundation/EventCenter.h"
#include "game/platform/AnalyticsControllerClient.h"
#include "game/store/AdsController.h"
#include "game/ui/ClickPar.h"
#include "game/ui/MenuLinks.h"
#include "game/ui/PanelWidgets.h"
#include "game/ui/SoundHelper.h"
#include "game/ui/UiCommBg.h"
#include "game/ui/UiSetting.h"

namespace {

constexpr const char* kPanel = "UiNewMain";

void PlayTime(int category) {
    if (GameOnlyTime* time = GameOnlyTime::_instance.get()) time->ChangeGameTypeId(category);
}

void SetActive(const eng::Handle<eng::Node>& node, bool on) {
    if (eng::Node* n = node.get()) n->SetActive(on);
}

// Runs `link` when this build has its screen; otherwise says which one is missing.
template <class F, class... A>
bool Open(const F& link, const char* what, A... args) {
    if (!link) {
        eng::Log::Error(std::string(kPanel) + ": " + what + " is not in this build");
        return false;
    }
    link(args...);
    return true;
}

void Cloud(std::function<void()> center) {
    if (ClickPar* par = ClickPar::Ins()) {
        par->ShowBigYun(std::move(center), {});
    } else {
        center();
    }
}

}  // namespace

void UiNewMain::Init(eng::Node& obj) {
    UiBase::Init(obj);
    using PanelWidgets::Bind;
    if (eng::Node* role = PanelWidgets::Find(obj, "RoleItem", kPanel)) {
        roleItem = std::make_unique<RoleItem>();
        roleItem->Init(*role);
    }
    if (eng::Node* coin = PanelWidgets::Find(obj, "CoinItem", kPanel)) {
        dimonditem = std::make_unique<CoinItem>();
        dimonditem->Init(*coin);
    }
    Bt_Setting = Bind(obj, "RoleItem/bt_setting", kPanel, this, &UiNewMain::ClickSetting);
    Bt_Rank = Bind(obj, "Bt_Rank", kPanel, this, &UiNewMain::ClickRank);
    Bt_Gift = Bind(obj, "Bt_Gift", kPanel, this, &UiNewMain::ClickGift);
    Bt_NoAd = Bind(obj, "Bt_NoAd", kPanel, this, &UiNewMain::ClickNoAd);
    Bt_Live = Bind(obj, "Bt_Live", kPanel, this, &UiNewMain::ClickLive);
    Bt_Drss = Bind(obj, "Bt_Dress", kPanel, this, &UiNewMain::ClickDress);
    Bt_Cam = Bind(obj, "Bt_Cam", kPanel, this, &UiNewMain::ClickCam);
    Bt_Trophy = Bind(obj, "Bt_Trophy", kPanel, this, &UiNewMain::ClickTrophy);
    peopleroot = PanelWidgets::Find(obj, "peopleroot", kPanel);
    const char* paths[] = {"Bt_Live/value", "Bt_Dress/value", "Bt_Rank/Text",   "Bt_Gift/Text",
                           "Bt_NoAd/Text",  "Bt_Cam/value",   "Bt_Trophy/value"};
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = PanelWidgets::Get<eng::Text>(obj, paths[i], kPanel);
    EventCenter::AddListener(CommonEventName::UpdateFans, this, &UiNewMain::OnFans);
    EventCenter::AddListener(CommonEventName::UpdateDiamond, this, &UiNewMain::OnDiamond);
    EventCenter::AddListener(CommonEventName::UpdateLa, this, &UiNewMain::OnLanguage);
    listening_ = true;
}

void UiNewMain::SetShow() {
    Show();
    AdsController::ShowBanner();
    PlayTime(0);
    if (dimonditem) dimonditem->SetItem(0, false, -1);
    UpdateText();
    const bool careerBegun = PlayerData::Level != 1 || !PlayerData::GetCurLiveCase(1).empty();
    SetActive(Bt_Rank, careerBegun);
    ShowMainPeople();
    for (auto* button : {&Bt_Drss, &Bt_Live, &Bt_Gift, &Bt_NoAd, &Bt_Cam, &Bt_Trophy})
        SetActive(*button, true);
    if (UiCommBg* bg = UiCommBg::_ins.get()) bg->SetItem(1);
    if (roleItem) {
        roleItem->SetItem(PlayerData::name, PlayerData::Fans, PlayerData::iconindex);
        roleItem->Show();
    }
    if (dimonditem) dimonditem->SetItem(0, false, -1);
    if (SoundHelper* sound = SoundHelper::Ins()) sound->PlaySound("bgm_main", SoundHelper::kMusic, 1);
    SetActive(Bt_NoAd, false);
    SetActive(Bt_Gift, false);
    const MenuLinks& links = MenuLinks::Get();
    const int guide = ChooseGuide(links.playerAB ? links.playerAB() : "B", PlayerData::DressGameNum,
                                  PlayerData::liveGameNum);
    if (guide >= 0) Open(links.showGuide, "the tutorial guide", guide);
}

void UiNewMain::ShowMainPeople() {
    eng::Node* root = peopleroot.get();
    const MenuLinks& links = MenuLinks::Get();
    if (!root || !links.showMainPeople) {
        eng::Log::Error(std::string(kPanel) + ": the main character is not in this build");
        return;
    }
    // A missing people row or rig is logged there; the menu works on without the character.
    links.showMainPeople(*root);
}

int UiNewMain::ChooseGuide(const std::string& group, int dressGameNum, int liveGameNum) {
    if (group == "A") {
        if (dressGameNum == 0) return 5;
        if (liveGameNum == 0) return 4;
        return -1;
    }
    if (group == "B") return dressGameNum == 0 ? 7 : -1;
    return -1;
}

void UiNewMain::UpdateText() {
    for (std::size_t i = 0; i < texts.size(); ++i)
        PanelWidgets::SetTerm(texts[i].get(), kTextTerms[i]);
}

void UiNewMain::Hide() {
    HideAndUnload();
    RemoveListeners();
}

void UiNewMain::OnDestroy() {
    RemoveListeners();
}

void UiNewMain::RemoveListeners() {
    if (!listening_) return;
    listening_ = false;
    EventCenter::RemoveListener(CommonEventName::UpdateFans, this, &UiNewMain::OnFans);
    EventCenter::RemoveListener(CommonEventName::UpdateDiamond, this, &UiNewMain::OnDiamond);
    EventCenter::RemoveListener(CommonEventName::UpdateLa, this, &UiNewMain::OnLanguage);
}

void UiNewMain::OnFans() {
    if (roleItem && roleItem->fanitem) roleItem->fanitem->SetItem(1, false, -1);
}

void UiNewMain::OnDiamond() {
    if (dimonditem) dimonditem->SetItem(0, false, -1);
}

void UiNewMain::OnLanguage(int) {
    UpdateText();
}

void UiNewMain::ClickSetting() {
    if (UiSetting* setting = UiSetting::Ins()) setting->SetShow();
    AnalyticsControllerClient::AnalyticsUiOpen("个人页");
}

void UiNewMain::ClickRank() {
    AnalyticsControllerClient::AnalyticsUiOpen("排行榜");
    Open(MenuLinks::Get().showRank, "the ranking board");
}

void UiNewMain::ClickNoAd() {
    AnalyticsControllerClient::AnalyticsUiClick("去插屏");
    Open(MenuLinks::Get().showNoAd, "the no-ads offer");
}

void UiNewMain::ClickLive() {
    AnalyticsControllerClient::AnalyticsUiClick("地图");
    if (!MenuLinks::Get().showSmallMap) {
        Open(MenuLinks::Get().showSmallMap, "the city map");
        return;
    }
    Cloud([] {
        if (UiCommBg* bg = UiCommBg::_ins.get()) bg->SetItem(0);
        AnalyticsControllerClient::AnalyticsUiOpen("地图");
        if (UiNewMain* menu = _ins.get()) menu->Hide();
        Open(MenuLinks::Get().showSmallMap, "the city map");
    });
}

void UiNewMain::ClickDress() {
    if (!MenuLinks::Get().showDressPanel) {
        Open(MenuLinks::Get().showDressPanel, "the dress-up panel");
        return;
    }
    Cloud([] {
        AnalyticsControllerClient::AnalyticsDressBegin(PlayerData::GetCurSmallCase());
        AnalyticsControllerClient::AnalyticsUiOpen("换装页面");
        if (const auto& hide = MenuLinks::Get().hideGuide) hide();
        ++PlayerData::DressGameNum;
        if (UiNewMain* menu = _ins.get()) {
            if (menu->roleItem) menu->roleItem->Hide();
            if (menu->dimonditem) menu->dimonditem->Hide();
            for (auto* button : {&menu->Bt_Drss, &menu->Bt_Live, &menu->Bt_Gift, &menu->Bt_NoAd,
                                 &menu->Bt_Rank, &menu->Bt_Cam, &menu->Bt_Trophy})
                SetActive(*button, false);
        }
        Open(MenuLinks::Get().showDressPanel, "the dress-up panel");
        if (UiCommBg* bg = UiCommBg::_ins.get()) bg->SetItem(2);
    });
}

void UiNewMain::ClickCam() {
    Open(MenuLinks::Get().showCutPanel, "the photo studio");
}

void UiNewMain::ClickTrophy() {
    Open(MenuLinks::Get().showRoad, "the milestone road");
}
