#include "game/map/MapRegistration.h"

#include "game/live/LiveSeams.h"
#include "game/live/UiBubble.h"
#include "game/live/UiChooseCase.h"
#include "game/live/UiChooseStep.h"
#include "game/live/UiLive.h"
#include "game/live/UiLiveEnd.h"
#include "game/map/CareerLinks.h"
#include "game/map/UiRank.h"
#include "game/map/UiRoad.h"
#include "game/map/UiSmallMap.h"
#include "game/photo/GrowCutPanel.h"
#include "game/ui/UiGoodDes.h"
#include "game/ui/UiGuideMask.h"
#include "game/ui/UiNewMain.h"

namespace {

eng::Node* MenuButton(eng::Handle<eng::Node> UiNewMain::*button) {
    UiNewMain* menu = UiNewMain::_ins.get();
    return menu ? (menu->*button).get() : nullptr;
}

}  // namespace

void RegisterMap() {
    LiveSeams::ShowSmallMap = [](bool withArrival) {
        if (UiSmallMap* map = UiSmallMap::Ins()) map->SetShow(withArrival);
    };
    LiveSeams::HideSmallMap = [] {
        if (UiSmallMap* map = UiSmallMap::_ins.get()) map->Hide();
    };
    LiveSeams::ShowRank = [](int type, bool won, int liveCase) {
        if (UiRank* board = UiRank::Ins()) board->SetShow(type != 0, won, liveCase);
    };
    LiveSeams::ShowGuide = [](int index) {
        if (UiGuideMask* guide = UiGuideMask::Ins()) guide->SetShow(index);
    };
    LiveSeams::HideGuide = [] {
        if (UiGuideMask* guide = UiGuideMask::_ins.get()) guide->Hide();
    };

    CareerLinks& career = CareerLinks::Get();
    career.openChooseCase = [](int smallCase) {
        if (UiChooseCase* choose = UiChooseCase::Ins()) choose->SetShow(smallCase);
    };
    career.openChooseStep = [] {
        if (UiChooseStep* themes = UiChooseStep::Ins()) themes->SetShow();
    };
    career.showMainMenu = [] {
        if (UiNewMain* main = UiNewMain::Ins()) main->SetShow();
    };
    career.hideMainMenu = [] {
        if (UiNewMain* main = UiNewMain::_ins.get()) main->Hide();
    };
    career.showGrowCut = [](int peopleId) {
        if (GrowCutPanel* reward = GrowCutPanel::Ins()) reward->SetShow(peopleId);
    };
    career.showGoodDes = [] {
        if (UiGoodDes* prompt = UiGoodDes::Ins()) prompt->SetShow();
    };
    career.hideBubble = [] {
        if (UiBubble* bubble = UiBubble::_ins.get()) bubble->Hide();
    };

    // The second choice of the show's first turn, and the skip button of a lost result (the
    // video skip sits where the diamond skip is, so the hand points at whichever is shown).
    UiGuideMask::targets[2] = []() -> eng::Node* {
        UiLive* live = UiLive::_ins.get();
        return live && live->ChooseDress.size() > 1 && live->ChooseDress[1]
                   ? live->ChooseDress[1]->GetNode()
                   : nullptr;
    };
    UiGuideMask::targets[3] = []() -> eng::Node* {
        UiLiveEnd* end = UiLiveEnd::_ins.get();
        return end ? end->Bt_AdSkip.get() : nullptr;
    };
    UiGuideMask::targets[4] = [] { return MenuButton(&UiNewMain::Bt_Live); };
    UiGuideMask::targets[5] = [] { return MenuButton(&UiNewMain::Bt_Drss); };
    UiGuideMask::targets[7] = [] { return MenuButton(&UiNewMain::Bt_Drss); };
}
