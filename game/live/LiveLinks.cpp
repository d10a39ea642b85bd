#include "game/live/LiveLinks.h"

#include "game/live/UiBubble.h"
#include "game/live/UiChooseCase.h"
#include "game/live/UiChooseStep.h"
#include "game/live/UiLive.h"
#include "game/live/UiLiveEnd.h"
#include "game/map/CareerLinks.h"
#include "game/ui/UiGuideMask.h"

namespace {

void OpenChooseCase(int liveCase) {
    if (UiChooseCase* panel = UiChooseCase::Ins()) panel->SetShow(liveCase);
}

void HideBubble() {
    if (UiBubble* bubble = UiBubble::_ins.get()) bubble->Hide();
}

}  // namespace

void LinkLiveShow() {
    // The hand of guide 2 points at the middle choice, the one of guide 3 at the skip the lost
    // result shows (the diamond skip; the video skip is never shown).
    UiGuideMask::targets[2] = []() -> eng::Node* {
        UiLive* live = UiLive::_ins.get();
        return live && live->ChooseDress.size() > 1 && live->ChooseDress[1]
                   ? live->ChooseDress[1]->GetNode()
                   : nullptr;
    };
    UiGuideMask::targets[3] = []() -> eng::Node* {
        UiLiveEnd* end = UiLiveEnd::_ins.get();
        return end ? end->Bt_DiSkip.get() : nullptr;
    };
    CareerLinks& career = CareerLinks::Get();
    career.openChooseCase = OpenChooseCase;
    career.openChooseStep = [] {
        if (UiChooseStep* step = UiChooseStep::Ins()) step->SetShow();
    };
    career.hideBubble = HideBubble;
}
