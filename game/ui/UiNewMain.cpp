/*
 * Builds the main menu from its template, fills it whenever it is shown and routes its buttons to
 * other panels. Init binds the nodes and subscribes to three events, and SetShow then paints the
 * card, counter, texts and character from PlayerData and DressData. The event handlers repaint
 * their own part while the panel lives. Going live ends in Hide, which unloads the panel and drops
 * the subscriptions. Dressing up keeps the instance and just switches its widgets off, so SetShow
 * has to switch them on again.
 */
#include "game/ui/UiNewMain.h"

#include <charconv>

#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/config/GlobalExcelData.h"
#include "game/core/GameOnlyTime.h"
#include "game/core/PlayerData.h"
#include "game/dress/DressData.h"
#include "game/dress/DressPanel.h"
#include "game/dress/FitmentADData.h"
#include "game/foundation/EventCenter.h"
#include "game/map/UiRank.h"
#include "game/map/UiRoad.h"
#include "game/map/UiSmallMap.h"
#include "game/photo/CutPanel.h"
#include "game/platform/AnalyticsControllerClient.h"
#include "game/store/AdsController.h"
#include "game/store/panels/UiNoAd.h"
#include "game/store/panels/UiShop.h"
#include "game/ui/ClickPar.h"
#include "game/ui/PanelWidgets.h"
#include "game/ui/SoundHelper.h"
#include "game/ui/UiCommBg.h"
#include "game/ui/UiGuideMask.h"
#include "game/ui/UiSetting.h"

namespace {

constexpr const char* kPanel = "UiNewMain";
// Its first parameter is the people id of the main character.
constexpr int kMainPeopleConstant = 4;

// Hands `center` to ClickPar, or runs it at once when there is no ClickPar, so the change of panel
// does not depend on the effect. The callers capture nothing and look their panels up inside the
// callback, so it does not matter whether the menu still exists by then.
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
    // A card or counter whose node is missing leaves its pointer null, which is why later uses
    // test the pointer first.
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
    Bt_Shop = Bind(obj, "Bt_Shop", kPanel, this, &UiNewMain::ClickShop);
    peopleroot = PanelWidgets::Find(obj, "peopleroot", kPanel);
    // The order must match kTextTerms, because UpdateText pairs the two by index: entry 0,
    // "Bt_Live/value", gets term "1517". The loop runs to texts.size(), so this list needs eight
    // entries as well.
    const char* paths[] = {"Bt_Live/value", "Bt_Dress/value", "Bt_Rank/Text",    "Bt_Gift/Text",
                           "Bt_NoAd/Text",  "Bt_Cam/value",   "Bt_Trophy/value", "Bt_Shop/value"};
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = PanelWidgets::Get<eng::Text>(obj, paths[i], kPanel);
    EventCenter::AddListener(CommonEventName::UpdateFans, this, &UiNewMain::OnFans);
    EventCenter::AddListener(CommonEventName::UpdateDiamond, this, &UiNewMain::OnDiamond);
    EventCenter::AddListener(CommonEventName::UpdateLa, this, &UiNewMain::OnLanguage);
    listening_ = true;
}

// Sets the full state instead of relying on a fresh instance, since ClickDress leaves this one
// loaded with its card, counter and buttons hidden.
void UiNewMain::SetShow() {
    Show();
    AdsController::ShowBanner();
    PanelWidgets::PlayTime(0);
    if (dimonditem) dimonditem->SetItem(0, false, -1);
    UpdateText();
    // At level 1 with an empty live case the ranking button stays hidden. At level 2 it shows
    // whatever the case holds, because the second test is then skipped.
    const bool careerBegun = PlayerData::Level != 1 || !PlayerData::GetCurLiveCase(1).empty();
    PanelWidgets::SetActive(Bt_Rank, careerBegun);
    ShowMainPeople();
    for (auto* button : {&Bt_Drss, &Bt_Live, &Bt_Gift, &Bt_NoAd, &Bt_Cam, &Bt_Trophy, &Bt_Shop})
        PanelWidgets::SetActive(*button, true);
    // Reads the handle directly, so an absent background is skipped. The menu uses item 1, the
    // city map item 0 and the dress-up panel item 2.
    if (UiCommBg* bg = UiCommBg::_ins.get()) bg->SetItem(1);
    if (roleItem) {
        roleItem->SetItem(PlayerData::name, PlayerData::Fans, PlayerData::iconindex);
        roleItem->Show();
    }
    if (dimonditem) dimonditem->SetItem(0, false, -1);
    if (SoundHelper* sound = SoundHelper::Ins())
        sound->PlaySound("bgm_main", SoundHelper::kMusic, 1);
    // These two were switched on with the others above; the later call wins, so the menu appears
    // without them.
    PanelWidgets::SetActive(Bt_NoAd, false);
    PanelWidgets::SetActive(Bt_Gift, false);
    // A result of -1 means no guide, and UiGuideMask is not asked for at all in that case.
    const int guide = ChooseGuide(FitmentADData::Instance().PlayerAB(), PlayerData::DressGameNum,
                                  PlayerData::liveGameNum);
    if (guide >= 0)
        if (UiGuideMask* mask = UiGuideMask::Ins()) mask->SetShow(guide);
}

// Makes the character on the first call and dresses the same one again on later calls. The id
// comes from a text constant, so it is parsed and looked up before anything is created.
void UiNewMain::ShowMainPeople() {
    eng::Node* root = peopleroot.get();
    if (!root) return;
    const std::string param = GlobalExcelData::constantExcelData.GetParam1(kMainPeopleConstant);
    int peopleId = 0;
    // The whole text must be a number: "12" gives 12, while "12a" stops before the end and an
    // empty text reports an error. Both of those leave `row` null.
    const auto [end, error] = std::from_chars(param.data(), param.data() + param.size(), peopleId);
    const PeopleExcelItem* row = error == std::errc() && end == param.data() + param.size()
                                     ? GlobalExcelData::peopleExcelData.GetPeopleExcelItem(peopleId)
                                     : nullptr;
    // Without its people row the character cannot be made; the menu works on without it.
    if (!row) {
        eng::Log::Error(std::string(kPanel) + ": no people row for the main character (constant " +
                        std::to_string(kMainPeopleConstant) + " is \"" + param + "\")");
        return;
    }
    if (!MainPoeple) {
        RigPeopleItem& made = RigPeopleItem::Create(*root, row->Body);
        eng::SetLocalPosition(made.node(), {0, -605, 0});
        made.SetScale(0.75f, false, 0.5f);
        MainPoeple = &made;
    }
    RigPeopleItem& people = *MainPoeple;
    people.InitData(peopleId, -1);
    people.rigData->InitBodyData(DressData::Instance().MainBodyDataDic);
    people.DressBody();
    // Naming the base class bypasses virtual dispatch, so UiItemBase's own Show runs here.
    people.UiItemBase::Show();
    DressData::Instance().SetMainRig(&people);
}

// The dress-up count is tested first in group "A": counts 0 and 3 give 5, 2 and 0 give 4, 2 and 3
// give -1. Group "B" ignores the live count.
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

// Reached from both Hide and OnDestroy; the flag makes the second call do nothing.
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

// The index is not needed, as setting the terms again is enough once the language has changed.
void UiNewMain::OnLanguage(int) {
    UpdateText();
}

void UiNewMain::ClickSetting() {
    if (UiSetting* setting = UiSetting::Ins()) setting->SetShow();
    AnalyticsControllerClient::AnalyticsUiOpen("个人页");
}

void UiNewMain::ClickRank() {
    AnalyticsControllerClient::AnalyticsUiOpen("排行榜");
    if (UiRank* rank = UiRank::Ins()) rank->SetShow(false, false, 0);
}

void UiNewMain::ClickNoAd() {
    AnalyticsControllerClient::AnalyticsUiClick("去插屏");
    if (UiNoAd* offer = UiNoAd::Ins()) offer->SetShow();
}

// The click is reported on the press, the opening inside the callback. The menu is hidden and
// unloaded before the map is shown, so nothing after that step may use the menu.
void UiNewMain::ClickLive() {
    AnalyticsControllerClient::AnalyticsUiClick("地图");
    Cloud([] {
        if (UiCommBg* bg = UiCommBg::_ins.get()) bg->SetItem(0);
        AnalyticsControllerClient::AnalyticsUiOpen("地图");
        if (UiNewMain* menu = _ins.get()) menu->Hide();
        if (UiSmallMap* map = UiSmallMap::Ins()) map->SetShow(false);
    });
}

void UiNewMain::ClickDress() {
    Cloud([] {
        AnalyticsControllerClient::AnalyticsDressBegin(PlayerData::GetCurSmallCase());
        AnalyticsControllerClient::AnalyticsUiOpen("换装页面");
        if (UiGuideMask* guide = UiGuideMask::_ins.get()) guide->Hide();
        // Counts the opening, not a finished dress-up, so guides 5 and 7 are no longer chosen
        // after the first press.
        ++PlayerData::DressGameNum;
        if (UiNewMain* menu = _ins.get()) {
            if (menu->roleItem) menu->roleItem->Hide();
            if (menu->dimonditem) menu->dimonditem->Hide();
            // Bt_Rank is switched off here too, although SetShow decides on its own whether it
            // comes back.
            for (auto* button : {&menu->Bt_Drss, &menu->Bt_Live, &menu->Bt_Gift, &menu->Bt_NoAd,
                                 &menu->Bt_Rank, &menu->Bt_Cam, &menu->Bt_Trophy, &menu->Bt_Shop})
                PanelWidgets::SetActive(*button, false);
        }
        if (DressPanel* dress = DressPanel::Ins()) {
            // Set before Show, so that the panel already has its type when it appears.
            dress->PanelType = DressPanelType::Normal;
            dress->Show();
        }
        if (UiCommBg* bg = UiCommBg::_ins.get()) bg->SetItem(2);
    });
}

void UiNewMain::ClickCam() {
    if (CutPanel* studio = CutPanel::Ins()) studio->SetShow();
}

void UiNewMain::ClickTrophy() {
    if (UiRoad* road = UiRoad::Ins()) road->SetShow(0);
}

void UiNewMain::ClickShop() {
    if (UiShop* shop = UiShop::Ins()) shop->SetShow(-1);
}
