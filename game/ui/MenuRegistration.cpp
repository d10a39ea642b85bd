#include "game/ui/MenuRegistration.h"

#include "game/dress/DressLinks.h"
#include "game/map/CareerLinks.h"
#include "game/photo/CutPanel.h"
#include "game/store/panels/UiNoAd.h"
#include "game/ui/UiGoodDes.h"
#include "game/ui/UiMain.h"
#include "game/ui/UiNewMain.h"

namespace {

void ShowMainMenu() {
    if (UiNewMain* menu = UiNewMain::Ins()) menu->SetShow();
}

}  // namespace

void RegisterMenu() {
    CareerLinks& career = CareerLinks::Get();
    career.showMainMenu = ShowMainMenu;
    career.hideMainMenu = [] {
        if (UiNewMain* menu = UiNewMain::_ins.get()) menu->Hide();
    };
    career.openDressUp = [] {
        if (UiMain* menu = UiMain::Ins()) menu->ClickDressUp();
    };
    career.showGoodDes = [] {
        if (UiGoodDes* prompt = UiGoodDes::Ins()) prompt->SetShow();
    };
    DressLinks::Get().showMainMenu = ShowMainMenu;
    CutPanel::menuOpening = [] {
        if (UiMain* menu = UiMain::_ins.get()) menu->UiAni(true);
    };
}
