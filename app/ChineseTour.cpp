/*
 * Registers a second, Chinese version of seven existing stops by wrapping each builder in one that
 * switches the language before any scene object is made.
 */
#include "app/ChineseTour.h"

#include <cstdio>
#include <string>

#include "app/Tour.h"
#include "game/core/GameLocalization.h"

namespace app {

void RegisterChineseTourStops() {
    for (const char* name :
         {"DressPanel", "UiLive", "UiLiveEnd", "UiSmallMap", "UiRoad", "UiRank", "UiShop"}) {
        const TourStop* english = Tour::Find(name);
        if (!english) {
            std::fprintf(stderr, "vorella: no tour stop %s to copy in Chinese\n", name);
            continue;
        }
        TourStop zh = *english;
        zh.name += ".zh";
        // Holding its own copy of the builder means the closure does not depend on the found stop
        // staying in place.
        zh.build = [build = english->build](eng::World& world) {
            GameLocalization::Instance().SetLanguageByCode("zh-Hans", false);
            build(world);
        };
        Tour::Register(std::move(zh));
    }
}

}  // namespace app
