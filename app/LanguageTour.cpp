#include "app/LanguageTour.h"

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

constexpr const char* kScreens[] = {"UiNewMain", "DressPanel", "UiLive"};

}  // namespace

void RegisterLanguageTourStops() {
    for (const char* screen : kScreens) {
        const TourStop* english = Tour::Find(screen);
        if (!english) continue;
        const TourStop base = *english;
        for (const TourLanguage& language : kLanguages) {
            const std::string code = language.code;
            Tour::Register({base.name + "." + language.suffix,
                            [code, build = base.build](eng::World& world) {
                                GameLocalization::Instance().SetLanguageByCode(code, false);
                                build(world);
                            },
                            base.frames});
        }
    }
}

}  // namespace app
