/*
 * Connects other subsystems to the menu and guide panels by filling their callback links with
 * small functions. Each function looks its panel up when it is called, not at registration, so
 * RegisterMenu can run before those panels exist.
 */
#include "game/ui/MenuRegistration.h"

#include "game/dress/DressLinks.h"
#include "game/live/LiveSeams.h"
#include "game/map/CareerLinks.h"
#include "game/photo/CutPanel.h"
#include "game/ui/UiGuideMask.h"
#include "game/ui/UiMain.h"
#include "game/ui/UiNewMain.h"

namespace {

void ShowMainMenu() {
    if (UiNewMain* menu = UiNewMain::Ins()) menu->SetShow();
}

// Takes a pointer to the handle member, so one helper serves each button; null while the menu is
// not live.
eng::Node* MenuButton(eng::Handle<eng::Node> UiNewMain::*button) {
    UiNewMain* menu = UiNewMain::_ins.get();
    return menu ? (menu->*button).get() : nullptr;
}

}  // namespace

void RegisterMenu() {
    CareerLinks& career = CareerLinks::Get();
    career.showMainMenu = ShowMainMenu;
    career.hideMainMenu = [] {
        // Reads `_ins` rather than calling Ins(), so hiding never loads a menu just to hide it.
        if (UiNewMain* menu = UiNewMain::_ins.get()) menu->Hide();
    };
    career.openDressUp = [] {
        if (UiMain* menu = UiMain::Ins()) menu->ClickDressUp();
    };
    DressLinks::Get().showMainMenu = ShowMainMenu;
    CutPanel::menuOpening = [] {
        if (UiMain* menu = UiMain::_ins.get()) menu->UiAni(true);
    };

    LiveSeams::ShowGuide = [](int index) {
        if (UiGuideMask* guide = UiGuideMask::Ins()) guide->SetShow(index);
    };
    LiveSeams::HideGuide = [] {
        if (UiGuideMask* guide = UiGuideMask::_ins.get()) guide->Hide();
    };
    UiGuideMask::targets[4] = [] { return MenuButton(&UiNewMain::Bt_Live); };
    UiGuideMask::targets[5] = [] { return MenuButton(&UiNewMain::Bt_Drss); };
    UiGuideMask::targets[7] = [] { return MenuButton(&UiNewMain::Bt_Drss); };
}
