/*
 * Points the show's and the career's links at lambdas that look up their panel when called, so
 * registering opens nothing.
 */
#include "game/map/MapRegistration.h"

#include "game/live/LiveSeams.h"
#include "game/map/CareerLinks.h"
#include "game/map/UiRank.h"
#include "game/map/UiSmallMap.h"
#include "game/photo/GrowCutPanel.h"

void RegisterMap() {
    LiveSeams::ShowSmallMap = [](bool withArrival) {
        if (UiSmallMap* map = UiSmallMap::Ins()) map->SetShow(withArrival);
    };
    LiveSeams::HideSmallMap = [] {
        if (UiSmallMap* map = UiSmallMap::_ins.get()) map->Hide();
    };
    // Any nonzero `type` opens the board with its climb, and closing it then leads back to the
    // city map.
    LiveSeams::ShowRank = [](int type, bool won, int liveCase) {
        if (UiRank* board = UiRank::Ins()) board->SetShow(type != 0, won, liveCase);
    };

    CareerLinks& career = CareerLinks::Get();
    career.showGrowCut = [](int peopleId) {
        if (GrowCutPanel* reward = GrowCutPanel::Ins()) reward->SetShow(peopleId);
    };
}
