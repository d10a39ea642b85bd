/*
 * Adds copies in other languages of tour stops that are already registered. For each listed name
 * it looks the stop up, then registers a new one that switches the language and runs the same
 * build for the same number of frames. A name that isn't found is reported on stderr and skipped.
 */
#include "app/LanguageTour.h"

#include <cstdio>
#include <string>

#include "app/Tour.h"
#include "game/core/GameLocalization.h"

namespace app {
namespace {

struct TourLanguage {
    const char* code;
    const char* suffix;  // of the stop's name; Simplified Chinese stops were named ".zh" first
};

constexpr TourLanguage kLanguages[] = {{"zh-Hans", "zh"}, {"zh-Hant", "zh-Hant"}, {"ja", "ja"},
                                       {"ko", "ko"},      {"ru", "ru"},           {"es", "es"},
                                       {"fr", "fr"}};

constexpr const char* kEveryLanguage[] = {"UiNewMain", "DressPanel", "UiLive"};
constexpr const char* kChineseOnly[] = {"UiLiveEnd", "UiSmallMap", "UiRoad", "UiRank", "UiShop"};

// Code and build are captured by value, as the lambda may run after this call has returned. The
// language is set first, so that the build sees the new one.
void RegisterCopy(const TourStop& english, const TourLanguage& language) {
    const std::string code = language.code;
    Tour::Register({english.name + "." + language.suffix,
                    [code, build = english.build](eng::World& world) {
                        GameLocalization::Instance().SetLanguageByCode(code, false);
                        build(world);
                    },
                    english.frames});
}

const TourStop* English(const char* name) {
    const TourStop* stop = Tour::Find(name);
    if (!stop) std::fprintf(stderr, "vorella: no tour stop %s to copy in other languages\n", name);
    return stop;
}

}  // namespace

void RegisterLanguageTourStops() {
    for (const char* screen : kEveryLanguage) {
        const TourStop* english = English(screen);
        if (!english) continue;
        const TourStop base = *english;
        for (const TourLanguage& language : kLanguages) RegisterCopy(base, language);
    }
    for (const char* screen : kChineseOnly) {
        // Takes entry 0 of kLanguages, which therefore has to stay Simplified Chinese.
        if (const TourStop* english = English(screen))
            RegisterCopy(TourStop(*english), kLanguages[0]);
    }
}

}  // namespace app
