#include "app/ChineseTour.h"

#include <cstdio>

#include "app/Tour.h"

namespace app {

void RegisterChineseTourStops() {
    for (const char* name :
         {"DressPanel", "UiLive", "UiLiveEnd", "UiSmallMap", "UiRoad", "UiRank", "UiShop"}) {
        if (!RegisterLanguageCopy(name, "zh-Hans", "zh"))
            std::fprintf(stderr, "vorella: no tour stop %s to copy in Chinese\n", name);
    }
}

}  // namespace app
