#include "app/CareerTour.h"

#include "app/FirstScene.h"
#include "app/Tour.h"
#include "engine/core/World.h"
#include "game/config/GlobalExcelData.h"
#include "game/core/PlayerData.h"
#include "game/live/UiLive.h"
#include "game/live/UiLiveEnd.h"
#include "game/map/UiBigCase.h"
#include "game/map/UiRank.h"
#include "game/map/UiRoad.h"
#include "game/map/UiSmallMap.h"
#include "game/ui/UiCommBg.h"
#include "game/ui/UiGuideMask.h"

namespace app {
namespace {

// A profile in city `level` with `passed` of its sub-cases won, over the common background.
void Career(eng::World& world, int level, int passed, int fans) {
    BuildFirstScene(world, PackagedAssets());
    GlobalExcelData::LoadConfigDataTable();
    PlayerData::RestoreStartValues();
    PlayerData::Level = level;
    PlayerData::Fans = fans;
    PlayerData::liveGameNum = 4 * (level - 1) + passed;
    PlayerData::isshowgooddes = true;
    // The new player's name and avatar: constant 2 is "name_avatar".
    const std::string player = GlobalExcelData::constantExcelData.GetParam1(2);
    PlayerData::name = player.substr(0, player.find('_'));
    for (int city = 1; city <= level; ++city) {
        const int won = city < level ? 4 : passed;
        for (int n = 0; n < won; ++n) PlayerData::UseCase[city].push_back(4 * city - 3 + n);
    }
    if (UiCommBg* bg = UiCommBg::Ins()) {
        bg->SetShow();
        bg->SetItem(1);
    }
}

// Arrival after winning stop 1 of city 2: 1.6 s in, the plane is half way along route 1.
void BuildSmallMap(eng::World& world) {
    Career(world, 2, 2, 800);
    if (UiSmallMap* map = UiSmallMap::Ins()) map->SetShow(true);
}

// The fourth win of city 3: 2.6 s in, the ribbon of the city-complete animation is up.
void BuildSmallMapComplete(eng::World& world) {
    Career(world, 3, 4, 2400);
    if (UiSmallMap* map = UiSmallMap::Ins()) map->SetShow(true);
}

// City 3 stamped; 1.2 s in, the plane is on its way to country 4.
void BuildBigCase(eng::World& world) {
    Career(world, 3, 4, 2400);
    if (UiBigCase* map = UiBigCase::Ins()) {
        map->SetShow();
        map->SetContePos(PlayerData::Level);
        map->PlayAni(PlayerData::Level);
    }
}

// 3200 fans: entries 1 and 2 claimed, 3 to 5 ready to claim, the rest locked.
void BuildRoad(eng::World& world) {
    Career(world, 4, 1, 3200);
    UiRoad* road = UiRoad::Ins();
    if (!road) return;
    road->SetShow(0);
    // Claimed before (the tour keeps no save): drawn received, without the reward panel.
    for (int i : {0, 1}) {
        UiRoad::RoadItem& item = *road->roadItems[i];
        item.SetItem(2, item.id, item.peopleid, item.needfansnub);
    }
}

// A new player's first board after winning sub-case 1: 2.2 s in, the list is climbing.
void BuildRank(eng::World& world) {
    Career(world, 1, 1, 320);
    if (UiRank* rank = UiRank::Ins()) rank->SetShow(true, true, 1);
}

// Guide 1 on a new player's city map: the play button lit in the dark.
void BuildGuideMap(eng::World& world) {
    Career(world, 1, 0, 0);
    PlayerData::liveGameNum = 0;
    if (UiSmallMap* map = UiSmallMap::Ins()) map->SetShow(false);
}

// Guide 2 in a first show: the hand beside the second piece of the open choice row.
void BuildGuideLive(eng::World& world) {
    Career(world, 2, 0, 0);
    PlayerData::gametimes = 0;
    if (UiLive* live = UiLive::Ins()) live->SetShow(5);
}

// Guide 3 on the lost result of the first show: the hand beside the skip button.
void BuildGuideEnd(eng::World& world) {
    Career(world, 1, 0, 0);
    PlayerData::CurPlayCase = 1;
    if (UiLive* live = UiLive::Ins()) live->SetShow(1);
    if (UiLiveEnd* end = UiLiveEnd::Ins()) end->SetShow(false, 24, 1, "107005_25_50");
}

}  // namespace

void RegisterCareerTourStops() {
    Tour::Register({"UiSmallMap", BuildSmallMap, 96});
    Tour::Register({"UiSmallMapComplete", BuildSmallMapComplete, 156});
    Tour::Register({"UiBigCase", BuildBigCase, 72});
    Tour::Register({"UiRoad", BuildRoad, 45});
    Tour::Register({"UiRank", BuildRank, 132});
    Tour::Register({"UiGuideMask", BuildGuideLive, 200});
    Tour::Register({"UiGuideMaskEnd", BuildGuideEnd, 200});
    Tour::Register({"UiGuideMaskMap", BuildGuideMap, 30});
}

}  // namespace app
