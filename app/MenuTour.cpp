#include "app/MenuTour.h"

#include <string>

#include "app/FirstScene.h"
#include "app/Tour.h"
#include "engine/core/Node.h"
#include "game/config/GlobalExcelData.h"
#include "game/core/GameLocalization.h"
#include "game/core/PlayerData.h"
#include "game/ui/FeedBackPanel.h"
#include "game/ui/IosPraisePanel.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/UiCommBg.h"
#include "game/ui/UiGoodDes.h"
#include "game/ui/UiLoading.h"
#include "game/ui/UiMain.h"
#include "game/ui/UiNewMain.h"
#include "game/ui/UiSetting.h"

namespace app {
namespace {

// A returning player a few shows into the career, in the outfit a new profile starts with.
void SampleProfile() {
    PlayerData::RestoreStartValues();
    PlayerData::Init();
    PlayerData::name = "Mia";
    PlayerData::Fans = 1280;
    PlayerData::Diamond = 350;
    PlayerData::iconindex = 3;
    PlayerData::Level = 2;
    PlayerData::liveGameNum = 4;
    PlayerData::DressGameNum = 2;
}

// `language`: the code to switch to; null keeps the tour's language.
void Scene(eng::World& world, const char* language, int background) {
    GlobalExcelData::LoadConfigDataTable();
    if (language) GameLocalization::Instance().SetLanguageByCode(language, false);
    BuildFirstScene(world, PackagedAssets());
    SampleProfile();
    if (UiCommBg* bg = UiCommBg::Ins()) {
        bg->SetShow();
        bg->SetItem(background);
    }
}

void Title(eng::World& world, const char* language) {
    Scene(world, language, 1);
    if (UiLoading* title = UiLoading::Ins()) title->SetShow();
}

void Menu(eng::World& world, const char* language) {
    Scene(world, language, 1);
    if (UiNewMain* menu = UiNewMain::Ins()) menu->SetShow();
}

void Settings(eng::World& world, const char* language) {
    Menu(world, language);
    if (UiSetting* setting = UiSetting::Ins()) setting->SetShow();
}

void Feedback(eng::World& world, const char* language) {
    Menu(world, language);
    FeedBackPanel::Open();
}

// The prompt fully in, all five stars lit.
void GoodDes(eng::World& world, const char* language) {
    Menu(world, language);
    UiGoodDes* prompt = UiGoodDes::Ins();
    if (!prompt) return;
    prompt->SetShow();
    for (const auto& star : prompt->Star)
        if (eng::Node* lit = star.get()) lit->SetActive(true);
}

// The older menu as it would stand once moved in, its pose row open on pose 2.
void OldMenu(eng::World& world, const char* language) {
    Scene(world, language, 1);
    if (UiNewMain* menu = UiNewMain::Ins()) {
        menu->SetShow();
        menu->Hide();
    }
    UiMain* old = UiMain::Ins();
    if (!old) return;
    old->Show();
    PlayerData::ChoosePoseIndex = 2;
    old->SetPosItem();
    if (old->roleItem)
        old->roleItem->SetItem(PlayerData::name, PlayerData::Fans, PlayerData::iconindex);
    if (old->dimonditem) old->dimonditem->SetItem(0, false, -1);
    old->UiAni(true);
    old->ToggleActions();
}

// The veil at its darkest, the streak on its way.
void Veil(eng::World& world, const char* language) {
    Menu(world, language);
    if (LoadingPanel* veil = LoadingPanel::UpIns()) veil->SetShow({}, {});
}

void Rating(eng::World& world, const char* language) {
    Menu(world, language);
    IosPraisePanel::Open();
}

void Both(const std::string& name, void (*build)(eng::World&, const char*), int frames) {
    Tour::Register({name, [build](eng::World& w) { build(w, nullptr); }, frames});
    Tour::Register({name + ".zh", [build](eng::World& w) { build(w, "zh-Hans"); }, frames});
}

}  // namespace

void RegisterMenuTourStops() {
    Both("UiLoading", Title, 40);
    Both("UiNewMain", Menu, 40);
    // 0.3 s of the frame growing in, then settled.
    Both("UiSetting", Settings, 40);
    Both("FeedBackPanel", Feedback, 20);
    // The dialog, the reward and the close button are in after 2 s.
    Both("UiGoodDes", GoodDes, 130);
    Both("UiMain", OldMenu, 45);
    Both("LoadingPanel", Veil, 24);
    Both("IosPraisePanel", Rating, 10);
}

}  // namespace app
